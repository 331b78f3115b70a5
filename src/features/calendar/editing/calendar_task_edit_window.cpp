/*
 * Lets the user enter or change one calendar item and announces the result. Both forms of
 * createTask choose the mode and the item and then go through open, which copies the item into the
 * controls; what is typed reaches the item only when writeValues runs, from confirm or onRepeat.
 * Ticking Repeat hands a probe item to the repeat window, whose answer returns to onRepeat, which
 * prepares the occurrences and ends in confirm. An edited item is the caller's own object, changed
 * in place, so there is no earlier copy to go back to after saving.
 */
#include "features/calendar/editing/calendar_task_edit_window.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "base/numbers.h"
#include "base/text.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/editing/calendar_task_edit_repeat_window.h"
#include "features/calendar/editing/dialog_parts.h"
#include "model/users/user_info.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/controls/combos/input_combo_box.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"
#include "ui/controls/pickers/color_picker.h"
#include "ui/core/app_colors.h"
#include "ui/windows/alert.h"
#include "ui/windows/window_manager.h"
#include "widgets/calendar/task_event.h"

namespace qb {
namespace {

constexpr Size PANEL_SIZE{420, 470};
constexpr Size INPUT_SIZE{410, 25};
constexpr Size DESCRIPTION_SIZE{410, 90};
constexpr double LEFT = 5;
constexpr double BOX_SIZE = 30;
constexpr double CAPTION_GAP = 5;
constexpr double PROMPT_ALPHA = 0.3;
constexpr Color PALETTE_WHITE = 0xFFFFFFFF;
// writeValues stores this in place of PALETTE_WHITE, from which it differs by one in the lowest
// byte.
constexpr Color STORED_WHITE = 0xFFFFFFFE;
// The length given to an item whose end equals its start, so that it does not have zero length.
constexpr double SAME_TIME_LENGTH = 15 * MS_PER_MINUTE;
constexpr double MILESTONE_LENGTH = 15 * MS_PER_SECOND;
// One millisecond short of a full day, so that an all-day item ends within its last day and not at
// the start of the next.
constexpr double LAST_MOMENT_OF_DAY = MS_PER_DAY - 1;
constexpr int NOON = 12;
constexpr const char* DEFAULT_LEAD = "30";

// The tops of the dialog's rows. The controls are placed by these alone, so a taller row means
// moving the ones below it.
struct Row {
    static constexpr double TITLE = 5;
    static constexpr double PLACE = 50;
    static constexpr double START = 95;
    static constexpr double END = 140;
    static constexpr double ALL_DAY = 185;
    static constexpr double DESCRIPTION = 235;
    static constexpr double REMIND = 345;
    static constexpr double BUTTONS = 400;
};

struct LeadUnit {
    const char* name;
    double milliseconds;
};

// From the shortest to the longest; showReminder picks by index and relies on this order.
constexpr LeadUnit UNITS[] = {{"minutes", MS_PER_MINUTE}, {"hours", MS_PER_HOUR}, {"days", MS_PER_DAY}};

// An unknown name counts as minutes.
double unitLength(const std::string& name) {
    for (const LeadUnit& unit : UNITS)
        if (name == unit.name)
            return unit.milliseconds;
    return MS_PER_MINUTE;
}

// "event" becomes "Event", for the window's title.
std::string upperFirst(const std::string& word) {
    return toUpperCase(characters(word, 0, 1)) + characters(word, 1);
}

Ref<TextInput> addInput(Container& panel, double y, Size size, int lines = 1) {
    const auto input = panel.add<TextInput>(AppFontNames::ARIAL, 16, lines);
    dialog_parts::place(*input, LEFT, y, size.width, size.height);
    input->setPromtLabelAlpha(PROMPT_ALPHA);
    return input;
}

} // namespace

CalendarTaskEditWindow::CalendarTaskEditWindow(bool isCalendar, std::string type, std::string targetName)
    : Window(make<Container>(), {.title = " "}), _isCalendar(isCalendar), _type(std::move(type)),
      _target_name(std::move(targetName)) {}

void CalendarTaskEditWindow::build() {
    _panel = content().as<Container>();
    dialog_parts::paint(*_panel, AppColors::FORM, PANEL_SIZE.width, PANEL_SIZE.height);
    buildControls();
    _repeatEditWindow = make<CalendarTaskEditRepeatWindow>();
    _repeatEditWindow->on(CalendarTaskRepeatEvent::TYPE_SET_REPEAT, this, &CalendarTaskEditWindow::onRepeat);
    // Giving up on the rule unticks the box that opened the repeat window; otherwise the item
    // would be saved as repeated without a rule having been applied.
    _repeatEditWindow->on(Event::CANCEL, this, [this] { _repeat->setSelected(false); });
    Window::build();
    // Needs the title input from buildControls. It runs again for each new item, because
    // setParentType may have changed the type by then.
    showAddTitles();
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this,
                                &CalendarTaskEditWindow::onRecordsRemoved);
}

// Makes a box with its caption centred beside it. captionField may be null; it is for callers that
// later move or hide the caption along with the box.
Ref<Checkbox> CalendarTaskEditWindow::addCheckbox(const std::string& caption, double x, double y,
                                                  Ref<TextField>* captionField) {
    const auto box = _panel->add<Checkbox>();
    dialog_parts::place(*box, x, y, BOX_SIZE, BOX_SIZE);
    const auto text = dialog_parts::caption(*_panel, caption);
    dialog_parts::place(*text, x + BOX_SIZE + CAPTION_GAP, y + (BOX_SIZE - text->height()) / 2);
    // The caption ticks its box as a click on the box does, while the box takes clicks.
    text->on(MouseEvent::CLICK, this, [box = box.get()] {
        if (!box->enabled())
            return;
        box->setSelected(!box->selected());
        // The box's handlers listen for SELECT, so the caption dispatches it after changing the
        // state; they read the new state from the box.
        box->dispatchEvent(Event::SELECT);
    });
    if (captionField)
        *captionField = text;
    return box;
}

void CalendarTaskEditWindow::buildControls() {
    _title = addInput(*_panel, Row::TITLE, INPUT_SIZE);
    _place = addInput(*_panel, Row::PLACE, INPUT_SIZE);
    _place->setPromt("Where");
    _start = _panel->add<CalendarTaskEditWindowDateRedactor>();
    _start->setPosition(LEFT, Row::START);
    _start->label()->setText("Start:");
    _start->on(Event::CHANGE, this, &CalendarTaskEditWindow::onStartChanged);
    Ref<TextField> addToOtherCaption;
    _addToOther = addCheckbox(_isCalendar ? "Add to gantt" : "Add to calendar", 250, Row::START, &addToOtherCaption);
    // Its box is taller than the start row's fields: the caption stands on the row's line, level with "Start:" and
    // the dates, rather than at the middle of the box.
    addToOtherCaption->setY(Row::START + _start->label()->y());
    _end = _panel->add<CalendarTaskEditWindowDateRedactor>();
    _end->setPosition(LEFT, Row::END);
    _end->label()->setText("End:");
    _allDay = addCheckbox("All day", LEFT, Row::ALL_DAY);
    // Other code that sets this box calls applyAllDayState itself, as open and applyMilestoneState
    // do.
    _allDay->on(Event::SELECT, this, &CalendarTaskEditWindow::applyAllDayState);
    _repeat = addCheckbox("Repeat...", 150, Row::ALL_DAY, &_repeatCaption);
    _repeat->on(Event::SELECT, this, &CalendarTaskEditWindow::onRepeatTicked);
    _description = addInput(*_panel, Row::DESCRIPTION, DESCRIPTION_SIZE, 3);
    _description->setPromt("Description");

    _remind = addCheckbox("Remind", LEFT, Row::REMIND);
    _remind->on(Event::SELECT, this, [this] {
        _remindAmount->setEnabled(_remind->selected());
        _remindUnit->setEnabled(_remind->selected());
    });
    _remindAmount = _panel->add<TextInput>(AppFontNames::ARIAL, 16);
    dialog_parts::place(*_remindAmount, 125, Row::REMIND, 40, 25);
    // The point is allowed because a lead may be a fraction, such as 1.5 hours.
    _remindAmount->input()->setRestrict("0-9.");
    _remindUnit = _panel->add<ComboBoxOf<std::string, ComboBox>>();
    for (const LeadUnit& unit : UNITS)
        _remindUnit->addItem(unit.name, unit.name);
    dialog_parts::place(*_remindUnit, 168, Row::REMIND, 110, 25);
    _color = _panel->add<ColorPicker>();
    dialog_parts::place(*_color, 315, Row::REMIND, BOX_SIZE, BOX_SIZE);
    const auto colorCaption = dialog_parts::caption(*_panel, "Color");
    dialog_parts::place(*colorCaption, 315 + BOX_SIZE + CAPTION_GAP,
                        Row::REMIND + (BOX_SIZE - colorCaption->height()) / 2);

    _ok = _panel->add<Button>("Add", 16);
    dialog_parts::place(*_ok, 15, Row::BUTTONS, 160, 50);
    _ok->on(MouseEvent::CLICK, this, &CalendarTaskEditWindow::onOk);
    _delete = _panel->add<Button>("Delete", 16);
    dialog_parts::place(*_delete, 230, Row::BUTTONS, 160, 50);
    _delete->on(MouseEvent::CLICK, this, &CalendarTaskEditWindow::deleteTask);
    _panel->on(KeyboardEvent::KEY_DOWN, this, &CalendarTaskEditWindow::onKeyDown);
}

// Tab leads through the texts by a table of its own, in place of the window's reading order, and never opens a time
// list on its way; where the table leads nowhere the focus stays. Enter in a one-line text answers as the main button
// does, so that the dialog is filled and sent from the keyboard; the description keeps it for its lines.
void CalendarTaskEditWindow::onKeyDown(KeyboardEvent& event) {
    const DisplayObject* const target = event.target<DisplayObject>();
    // Asks whether the event came from the control or something inside it, since a date field is
    // made of several inputs.
    const auto from = [target](const Ref<DisplayObject>& control) { return control->contains(target); };
    if (event.keyCode == Keyboard::ENTER && (from(_title) || from(_place) || from(_remindAmount)))
        return onOk();
    const bool tabled =
        from(_title) || from(_place) || from(_start) || from(_end) || from(_description) || from(_remindAmount);
    if (event.keyCode != Keyboard::TAB || !tabled)
        return;
    // Keeps the usual Tab handling from moving the focus as well.
    event.preventDefault();
    if (from(_title))
        return _place->setFocus();
    if (from(_place)) {
        if (_allDay->selected())
            return _description->setFocus();
        return _start->inputTime()->timerId().cancel();
    }
    if (from(_start))
        return _end->inputTime()->timerId().cancel();
    if (from(_end))
        return _description->setFocus();
    // The amount is disabled while Remind is unticked, so the round then goes straight back to the
    // title.
    if (from(_description))
        return _remind->selected() ? _remindAmount->setFocus() : _title->setFocus();
    if (from(_remindAmount))
        _title->setFocus();
}

// The kind of a new item follows from where it is added: a calendar under an account, a project
// under a company, a task under a project. Another parent leaves the type as it was.
void CalendarTaskEditWindow::setParentType(const std::string& type) {
    _parentType = type;
    if (type == "account")
        _type = TYPE_CALENDAR;
    else if (type == "company")
        _type = TYPE_PROJECT;
    else if (type == "project")
        _type = TYPE_TASK;
}

void CalendarTaskEditWindow::setDateFormat(int) {
    _start->refreshFormat();
    _end->refreshFormat();
}

// Starts a new item from prepared values. The extra entries are copied into its data one by one,
// and the parent and the user are added only in confirm.
void CalendarTaskEditWindow::createTask(const NewCalendarTask& data) {
    _editMode = false;
    _task = make<TaskItemVO>(data.startDate, data.endDate);
    _task->allDay = data.allDay;
    _task->isMileStone = data.isMileStone;
    _task->title = data.title;
    for (const auto& [key, value] : data.entries.fields())
        _task->data.set(key, value);
    _color->setColor(AppColors::DEFAULT_ITEM);
    showAddTitles();
    _ok->setLabel("Add");
    _delete->setVisible(false);
    open();
}

// The window's title and the title's prompt for a new item of the dialog's type.
void CalendarTaskEditWindow::showAddTitles() {
    struct Titles {
        const char* type;
        std::string window;
        std::string prompt;
    };
    const Titles titles[] = {{TYPE_CALENDAR, "Add Calendar", "Untitled calendar"},
                             {TYPE_PROJECT, "Add Project", "Untitled project"},
                             {TYPE_MINESTONE, "Add Milestone", "Untitled milestone"},
                             {TYPE_TASK, "Add " + upperFirst(_target_name), "Untitled " + _target_name}};
    // A type without an entry leaves the title and the prompt as they are.
    for (const Titles& each : titles)
        if (_type == each.type) {
            setTitle(each.window);
            _title->setPromt(each.prompt);
            // Named as its prompt says, which the caret hides from the moment the dialog shows.
            _title->setName(each.prompt);
        }
}

// Opens an existing item. The type stays the dialog's own; the title goes by the item's milestone
// flag instead.
void CalendarTaskEditWindow::createTask(const Ref<TaskItemVO>& item) {
    _editMode = true;
    _task = item;
    _color->setColor(item->color);
    setTitle(item->isMileStone ? "Edit Milestone" : "Edit " + _target_name);
    _ok->setLabel("Modify");
    _delete->setVisible(true);
    open();
}

void CalendarTaskEditWindow::open() {
    const Value& bag = _task->data;
    _title->setText(_task->title);
    _description->setText(_task->description);
    _start->setDate(_task->startDate());
    // Remembers the start as the field shows it, since onStartChanged measures the distance to the
    // end from here.
    _lastDate = _start->date();
    _end->setDate(_task->endDate());
    // Only a task can become a series, and an occurrence of a series cannot start one of its own;
    // onRepeat marks those with "repeater".
    const bool repeatable = _type == TYPE_TASK && !bag["repeater"].truthy();
    _repeat->setVisible(repeatable);
    _repeatCaption->setVisible(repeatable);
    _isMileStone = _task->isMileStone;
    // Sets the all-day box from the milestone flag, so it has to run before the item's own all-day
    // flag is put in below.
    applyMilestoneState();
    _place->setText(bag["place"].text());
    _allDay->setSelected(_task->allDay);
    applyAllDayState();
    _remind->setSelected(bag["remind"].truthy());
    _remindAmount->setEnabled(_remind->selected());
    _remindUnit->setEnabled(_remind->selected());
    showReminder();
    // "0" stands for shown in both places, and writeValues stores it when the box is ticked.
    _addToOther->setSelected(bag["showInOther"].text() == "0");
    _repeat->setSelected(bag["repeated"].truthy());
    WindowManager::showWindow(Ref<Window>(this));
    _title->setFocus();
}

// Turns the stored moment of the reminder back into an amount and a unit.
void CalendarTaskEditWindow::showReminder() {
    const Value& remindTime = _task->data["remindTime"];
    const double lead = _task->startDate().time() - remindTime.toNumber();
    // Without a usable time the default of 30 minutes is shown. The last test is true only when
    // the lead is not a number, as nothing else differs from itself.
    if (remindTime.isNothing() || remindTime.toNumber() == 0 || lead != lead) {
        _remindAmount->setText(DEFAULT_LEAD);
        _remindUnit->setSelectedItem("minutes");
        return;
    }
    // The largest unit that fits at least once, with the amount rounded to one decimal: a lead of
    // 90 minutes is shown as 1.5 hours, one of 45 minutes stays in minutes.
    const LeadUnit& unit = lead >= MS_PER_DAY ? UNITS[2] : lead >= MS_PER_HOUR ? UNITS[1] : UNITS[0];
    _remindAmount->setText(numberText(roundHalfUp(lead / unit.milliseconds * 10) / 10));
    _remindUnit->setSelectedItem(unit.name);
}

// A milestone is a single moment: its end is derived from the start in writeValues, so the end,
// the all-day box and Repeat are locked.
void CalendarTaskEditWindow::applyMilestoneState() {
    _repeat->setEnabled(!_isMileStone);
    _allDay->setEnabled(!_isMileStone);
    _end->setEnabled(!_isMileStone);
    _allDay->setSelected(_isMileStone);
    applyAllDayState();
}

void CalendarTaskEditWindow::applyAllDayState() {
    const bool allDay = _allDay->selected();
    _start->setEnabledMinutes(!allDay);
    _end->setEnabledMinutes(!allDay);
    // A timed item keeps its times when the box is unticked. There may also be no item yet.
    if (allDay || !_task || !_task->allDay)
        return;
    // The stored times of an all-day item only mark the edges of its days, so a usable range is
    // offered instead: one that covers 5 March becomes 5 March, 00:00 to 12:00.
    _start->setDate(_task->startDate().startOfDay());
    _end->setDate(Date(_task->endDate()).setTimeOfDay(NOON));
}

void CalendarTaskEditWindow::onStartChanged() {
    const Date start = _start->date();
    // Moves the end along so that the length stays. With 10:00 to 11:30, a start moved to 14:00
    // gives an end of 15:30. _lastDate must still hold the old start here and is updated only
    // afterwards.
    _end->setDate(start.plus(_end->date().time() - _lastDate.time()));
    _lastDate = start;
}

void CalendarTaskEditWindow::onRepeatTicked() {
    // Unticking needs no action here: confirm then drops the repeaters of the item.
    if (!_repeat->selected())
        return;
    // The series follows the start and end as they stand in the dialog now.
    const auto probe = make<TaskItemVO>(_start->date(), _end->date());
    probe->title = _task->title;
    probe->color = _task->color;
    probe->description = _task->description;
    probe->progress = _task->progress;
    probe->data = _task->data;
    // The probe carries the dates of the dialog, so giving up in the repeat window leaves the
    // item's own dates alone.
    _repeatEditWindow->showForTask(probe);
}

// The time between the reminder and the start, in milliseconds: "1.5" with hours gives 5,400,000.
// An empty amount counts as 0, which puts the reminder at the start itself.
double CalendarTaskEditWindow::reminderLead() const {
    const std::string& amount = _remindAmount->text();
    const double number = amount.empty() ? 0 : toNumber(amount);
    return number * unitLength(_remindUnit->selectedItem().value_or("minutes"));
}

// Copies the controls into an item, which may be the edited one or an occurrence of its series. It
// always writes the dates of the dialog, so onRepeat has to put the dates of an occurrence back
// afterwards.
void CalendarTaskEditWindow::writeValues(TaskItemVO& item) const {
    item.title = _title->text();
    item.description = _description->text();
    item.data.set("place", _place->text());
    item.color = _color->color() == PALETTE_WHITE ? STORED_WHITE : _color->color();
    const bool addToOther = _addToOther->selected();
    // An unticked box is stored as the side that the item belongs to, "1" for the calendar and "2"
    // for the other.
    item.data.set("showInOther", addToOther ? "0" : _isCalendar ? "1" : "2");
    item.isMileStone = _isMileStone;
    item.allDay = _allDay->selected();
    item.data.set("addgant", addToOther);
    Date start = _start->date();
    Date end = _end->date();
    item.data.set("remind", _remind->selected());
    if (_remind->selected())
        item.data.set("remindTime", start.time() - reminderLead());
    item.data.set("repeated", _repeat->selected());
    // An edited item keeps what it is: a plain event stays one on a workspace's page.
    if (!_editMode && (_type == TYPE_CALENDAR || _type == TYPE_PROJECT))
        item.isFolder = true;
    else if (!_editMode && _type == TYPE_TASK)
        item.isFolder = false;
    else if (_type == TYPE_MINESTONE)
        item.isMileStone = true;
    // An empty span gets 15 minutes, and dates given the wrong way round are exchanged rather than
    // refused.
    if (end == start)
        end = start.plus(SAME_TIME_LENGTH);
    else if (end < start)
        std::swap(start, end);
    // A milestone takes precedence over all-day. Its start is read again because the exchange
    // above may have replaced it, and it lasts 15 seconds from there.
    if (item.isMileStone) {
        start = _start->date();
        end = start.plus(MILESTONE_LENGTH);
    } else if (item.allDay) {
        start = start.startOfDay();
        // An all-day item from 5 to 6 March runs from 00:00 on the 5th to the last millisecond of
        // the 6th.
        end = end.startOfDay().plus(LAST_MOMENT_OF_DAY);
    }
    item.setStartDate(start);
    item.setEndDate(end);
}

void CalendarTaskEditWindow::onRepeat(const CalendarTaskRepeatEvent& event) {
    if (event.repeaters.empty()) {
        // A series without occurrences would vanish from the calendar: it is saved as a single event.
        _repeat->setSelected(false);
        // With the box unticked, confirm writes "repeated" as false and removes the repeaters.
        return confirm();
    }
    // The rule is kept in the item's data under the names that showForTask reads when the series
    // is opened again.
    Value& bag = _task->data;
    bag.set("repeated", true);
    bag.set("repeatType", event.rule.type);
    bag.set("repeatInterval", event.rule.interval);
    bag.set("repeatStartDate", event.rule.start);
    bag.set("repeatEndType", event.rule.endType);
    bag.set("repeatEndTimes", event.rule.endTimes);
    bag.set("repeatEndDate", Date(event.rule.end));
    bag.set("weekRepeatAt", event.weekRepeatAt);
    bag.set("monthRepeatBy", event.rule.monthRepeatBy);
    // An existing item and its occurrences stay where the item is.
    const Value parentType = _editMode ? bag["parentType"] : Value(_parentType);
    const Value parentId = _editMode ? bag["parentId"] : Value(_parentId);
    bag.set("parentType", parentType);
    bag.set("parentId", parentId);
    writeValues(*_task);
    // The lead is the same for the whole series, while the moment of the reminder is worked out
    // for each occurrence: with 30 minutes, one at 9:00 on Tuesday reminds at 8:30 on Tuesday.
    const double lead = reminderLead();
    Value repeaters = Value::list();
    for (const Ref<TaskItemVO>& occurrence : event.repeaters) {
        occurrence->color = _task->color;
        // Saved before writeValues replaces them with the dates of the dialog; without this the
        // whole series would fall on one day.
        const Date start = occurrence->startDate();
        const Date end = occurrence->endDate();
        writeValues(*occurrence);
        occurrence->setStartDate(start);
        occurrence->setEndDate(end);
        occurrence->data.set("parentType", parentType);
        occurrence->data.set("parentId", parentId);
        occurrence->data.set("userId", bag["userId"]);
        occurrence->progress = _task->progress;
        // An occurrence is not a series itself, and "repeater" keeps open from offering Repeat for
        // it. This has to follow writeValues, which sets "repeated" from the box that is ticked
        // for the series.
        occurrence->data.set("repeated", false);
        occurrence->data.set("repeater", true);
        if (_remind->selected())
            occurrence->data.set("remindTime", occurrence->startDate().time() - lead);
        repeaters.push(occurrence);
    }
    bag.set("repeaters", repeaters);
    confirm();
}

// A new or renamed workspace or project is named after its title.
void CalendarTaskEditWindow::onOk() {
    // Asks for a name only where the title names a workspace or project. When editing, the item
    // has to be a folder too, since plain events are also edited under these types.
    const bool namesPlace = (_type == TYPE_CALENDAR || _type == TYPE_PROJECT) && (!_editMode || _task->isFolder);
    if (namesPlace && dialog_parts::asksForName(*_title, *_panel))
        return;
    confirm();
}

// The common end of saving, for single items and series alike. After onRepeat it writes the values
// a second time, which leaves the list of repeaters in place as long as Repeat is ticked.
void CalendarTaskEditWindow::confirm() {
    writeValues(*_task);
    if (!_task->data["repeated"].truthy())
        _task->data.remove("repeaters");
    // Closed before the event goes out, so listeners find the dialog gone in both modes.
    WindowManager::removeWindow(this);
    if (_editMode) {
        // Adds the current time in milliseconds and a comma to the text so far: "1000," saved
        // again at 2000 becomes "1000,2000,".
        _task->data.set("changes",
                        concat(_task->data["changes"].text(), static_cast<std::int64_t>(Date::now().time()), ","));
        dispatchEvent(TaskEvent::TASK_CHANGE, _task);
        return;
    }
    // Only a new item is given its parent and user here; an edited one returned above and keeps
    // its own.
    _task->data.set("parentType", _parentType);
    _task->data.set("parentId", _parentId);
    _task->data.set("userId", UserInfo::userId());
    dispatchEvent(TaskEvent::TASKS_ADD, TaskItems{_task});
}

// Announces the item for removal and leaves the deleting to the listeners. They get a list, as for
// TASKS_ADD, though it holds just this item.
void CalendarTaskEditWindow::deleteTask() {
    WindowManager::removeWindow(this);
    dispatchEvent(TaskEvent::TASKS_REMOVE, TaskItems{_task});
}

// An item deleted elsewhere while it is open here has nothing left to save into: the dialog closes and says why.
void CalendarTaskEditWindow::onRecordsRemoved(const std::vector<Id>& ids) {
    // A new item has no record that could be deleted, and a dialog without a parent is not on
    // screen; both ignore the message.
    if (!_editMode || !parent() || !qb::contains(ids, _task->data["id"].toId()))
        return;
    // The repeat window may be open over this one and would otherwise stay behind with a rule for
    // an item that is gone.
    if (_repeatEditWindow->parent())
        WindowManager::removeWindow(_repeatEditWindow.get());
    WindowManager::removeWindow(this);
    Alert::show(escaped("This " + _target_name + " has been deleted."));
}

} // namespace qb
