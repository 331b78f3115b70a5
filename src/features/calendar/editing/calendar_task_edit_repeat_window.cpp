/*
 * Builds the controls of a repeat rule once, then refills and rearranges them whenever the kind
 * changes. setType is the hub: build, showForTask and the kind list all go through it, and it sets
 * the interval back to 1 and moves the rows, so a stored interval has to be filled in after it.
 * Changes of the interval and the start are passed on to the ending box, which works out the end
 * and the count from them. apply reads the controls into one rule, has SeriesExpansion turn it
 * into occurrences of the item, and hands both to the listeners.
 */
#include "features/calendar/editing/calendar_task_edit_repeat_window.h"

#include "base/text.h"
#include "features/calendar/editing/calendar_task_edit_repeat_window_ending_box.h"
#include "features/calendar/editing/calendar_task_edit_repeat_window_repeat_by_radiobox.h"
#include "features/calendar/editing/calendar_task_edit_repeat_window_week_days_box.h"
#include "features/calendar/editing/dialog_parts.h"
#include "features/calendar/editing/series_expansion.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"
#include "ui/core/app_colors.h"
#include "ui/core/h_box.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

// Left edge of the controls. Captions end CAPTION_GAP before it, at 190.
constexpr double DEFAULT_OFFSET_X = 200;
constexpr double CAPTION_GAP = 10;
constexpr double ROW_HEIGHT = 30;
// Bounds both the list that setType fills and the stored interval that showForTask accepts; the
// two have to agree, or a stored value could have no entry to select.
constexpr int MOST_INTERVAL = 30;
constexpr Size KIND_SIZE{330, 30};
constexpr Size INTERVAL_SIZE{70, 30};
constexpr Size BUTTON_SIZE{160, 50};
constexpr double BUTTONS_FROM_BOTTOM = 115;
constexpr double APPLY_X = 120;
constexpr double CANCEL_X = 300;

// What the window shows for one kind of series: the entry in the list, the word after the interval
// and the caption before it.
struct Kind {
    const char* type;
    const char* label;
    const char* unit;
    const char* intervalCaption;
};

// The first entry is also what kindOf falls back to, so the order matters beyond the look of the
// list.
constexpr Kind KINDS[] = {{RepeatRule::TYPE_EVERY_DAY, "Daily", "days", "Repeat every:"},
                          {RepeatRule::TYPE_EVERY_WEEK, "Weekly", "weeks", "Repeat every:"},
                          {RepeatRule::TYPE_EVERY_MONTH, "Monthly", "months", "Repeat every:"},
                          {RepeatRule::TYPE_EVERY_YEAR, "Yearly", "years", "Repeat with interval:"}};

// Compares by content, and takes the daily kind for a type that is not in the table.
const Kind& kindOf(const std::string& type) {
    for (const Kind& kind : KINDS)
        if (type == kind.type)
            return kind;
    return KINDS[0];
}

/// The rows of a layout: where the week days, the repeat-by choice, the start and the ending stand; -1 for absent.
struct Rows {
    double weekDays;
    double repeatBy;
    double start;
    double ending;
    double height;
};

// The weekly and monthly kinds have one more row, at 115, which pushes the start from 115 to 160
// and the ending from 160 to 205; the window is taller to make room. The yearly kind shares the
// daily layout.
Rows rowsOf(const std::string& type) {
    if (type == RepeatRule::TYPE_EVERY_WEEK)
        return {115, -1, 160, 205, CalendarTaskEditRepeatWindow::DEFAULT_EVERY_WEEK_HEIGHT};
    if (type == RepeatRule::TYPE_EVERY_MONTH)
        return {-1, 115, 160, 205, CalendarTaskEditRepeatWindow::DEFAULT_EVERY_WEEK_HEIGHT};
    return {-1, -1, 115, 160, CalendarTaskEditRepeatWindow::DEFAULT_EVERY_DAY_HEIGHT};
}

// The caption is created empty so that the bold format is in place before its text is set.
Ref<TextField> rowCaption(Container& panel, const std::string& text) {
    const auto caption = dialog_parts::caption(panel, {}, 16, AppColors::CHART_TEXT);
    caption->setDefaultTextFormat({.bold = true});
    caption->setText(text);
    return caption;
}

/// Right-aligned on the controls' column, centred on the row unless an offset is given.
void placeCaption(TextField& caption, double rowY, double rowHeight, std::optional<double> offset = {}) {
    // A caption 80 wide starts at 200 - 10 - 80 = 110. The width has to be final by now, so a
    // caption whose text changes must be placed again, as setType does.
    caption.setPosition(DEFAULT_OFFSET_X - CAPTION_GAP - caption.width(),
                        rowY + offset.value_or((rowHeight - caption.height()) / 2));
}

} // namespace

CalendarTaskEditRepeatWindow::CalendarTaskEditRepeatWindow()
    : Window(make<Container>(), {.title = "Repeat"}), _type(RepeatRule::TYPE_EVERY_DAY) {}

void CalendarTaskEditRepeatWindow::build() {
    _panel = content().as<Container>();
    buildRows();
    Window::build();
    // Has to follow buildRows, because it dereferences nearly every control made there.
    setType(RepeatRule::TYPE_EVERY_DAY);
}

// Places only the two rows that stand still, at 15 and 65. The rows below them get their places in
// setType, since these depend on the kind.
void CalendarTaskEditRepeatWindow::buildRows() {
    Container& panel = *_panel;
    placeCaption(*rowCaption(panel, "Repeats:"), 15, ROW_HEIGHT);
    _kinds = panel.add<ComboBoxOf<std::string, ComboBox>>();
    for (const Kind& kind : KINDS)
        _kinds->addItem(kind.label, kind.type);
    dialog_parts::place(*_kinds, DEFAULT_OFFSET_X, 15, KIND_SIZE.width, KIND_SIZE.height);
    _kinds->on(Event::CHANGE, this, [this] { setType(_kinds->selectedItem().value_or(RepeatRule::TYPE_EVERY_DAY)); });

    _intervalCaption = rowCaption(panel, "Repeat every:");
    _intervals = panel.add<ComboBoxOf<int, ComboBox>>();
    dialog_parts::place(*_intervals, DEFAULT_OFFSET_X, 65, INTERVAL_SIZE.width, INTERVAL_SIZE.height);
    // _ending is made further down and is looked up when the handler runs, so the interval list
    // must not report a change before buildRows is done.
    _intervals->on(Event::CHANGE, this, [this] { _ending->setRepeatInterval(interval()); });
    _unit = dialog_parts::caption(panel, "days", 16, AppColors::CHART_TEXT);

    _weekDaysCaption = rowCaption(panel, "Repeat on:");
    _weekDays = panel.add<CalendarTaskEditRepeatWindowWeekDaysBox>();
    _repeatByCaption = rowCaption(panel, "Repeat by:");
    _repeatBy = panel.add<CalendarTaskEditRepeatWindowRepeatByRadiobox>();
    _startCaption = rowCaption(panel, "Starts on:");
    _start = panel.add<CalendarTaskEditWindowDateRedactor>();
    _start->inputDate()->setX(0);
    _start->setEnabledMinutes(false);
    _start->on(Event::CHANGE, this, [this] { _ending->setStartDate(_start->date()); });
    _endingCaption = rowCaption(panel, "Ending:");
    _ending = panel.add<CalendarTaskEditRepeatWindowEndingBox>();

    _apply = make<Button>("Apply", 14);
    _apply->setSize(BUTTON_SIZE.width, BUTTON_SIZE.height);
    _apply->on(MouseEvent::CLICK, this, &CalendarTaskEditRepeatWindow::apply);
    _cancel = make<Button>("Cancel", 14);
    _cancel->setSize(BUTTON_SIZE.width, BUTTON_SIZE.height);
    _cancel->on(MouseEvent::CLICK, this, &CalendarTaskEditRepeatWindow::cancel);
    // A row from Apply's place, Cancel a gap after it at its own.
    _foot = panel.add<HBox>();
    _foot->setPadding(static_cast<int>(APPLY_X), 0);
    // The gap is what remains between the end of Apply and the place of Cancel: 300 - 120 - 160 =
    // 20.
    _foot->setGap(static_cast<int>(CANCEL_X - APPLY_X - BUTTON_SIZE.width));
    _foot->setElements({_apply, _cancel});
    _foot->setSize(DEFAUL_WIDTH, BUTTON_SIZE.height);
}

// Switches the whole window to a kind. The interval starts again from 1, and the week days and the
// repeat-by choice are shown or hidden but not cleared.
void CalendarTaskEditRepeatWindow::setType(const std::string& type) {
    _type = RepeatRule::knownType(type);
    const Kind& kind = kindOf(_type);
    _kinds->setSelectedItem(_type);
    _ending->setType(_type);
    // The list is emptied and refilled, so the selection has to be made after the loop; index 0 is
    // the interval 1, which the ending box is then told as well.
    _intervals->removeAll();
    for (int step = 1; step <= MOST_INTERVAL; ++step)
        _intervals->addItem(concat(step), step);
    _intervals->setSelectedIndex(0);
    _ending->setRepeatInterval(1);

    const Rows rows = rowsOf(_type);
    _intervalCaption->setText(kind.intervalCaption);
    placeCaption(*_intervalCaption, 65, ROW_HEIGHT);
    _unit->setText(kind.unit);
    _unit->setPosition(DEFAULT_OFFSET_X + INTERVAL_SIZE.width + 5, 65 + (ROW_HEIGHT - _unit->height()) / 2);
    // A row at -1 is hidden together with its caption, so the place it is given below does not
    // matter.
    _weekDays->setVisible(rows.weekDays >= 0);
    _weekDaysCaption->setVisible(rows.weekDays >= 0);
    _weekDays->setPosition(DEFAULT_OFFSET_X, rows.weekDays);
    placeCaption(*_weekDaysCaption, rows.weekDays, ROW_HEIGHT, 5);
    _repeatBy->setVisible(rows.repeatBy >= 0);
    _repeatByCaption->setVisible(rows.repeatBy >= 0);
    _repeatBy->setPosition(DEFAULT_OFFSET_X, rows.repeatBy);
    placeCaption(*_repeatByCaption, rows.repeatBy, ROW_HEIGHT, 5);
    _start->setPosition(DEFAULT_OFFSET_X, rows.start);
    placeCaption(*_startCaption, rows.start, _start->height());
    _ending->setPosition(DEFAULT_OFFSET_X, rows.ending);
    placeCaption(*_endingCaption, rows.ending, ROW_HEIGHT, 3);
    // The buttons keep their distance from the bottom: at 380 - 115 = 265 in the low layout, and
    // at 440 - 115 = 325 in the tall one.
    _foot->setY(rows.height - BUTTONS_FROM_BOTTOM);
    dialog_parts::paint(*_panel, AppColors::FORM, DEFAUL_WIDTH, rows.height);
    redrawWindow();
}

void CalendarTaskEditRepeatWindow::showForTask(const Ref<TaskItemVO>& item) {
    _task = item;
    const Value& bag = item->data;
    // Comes first, because setType puts the interval back to 1 and would undo a stored one set
    // earlier.
    setType(bag["repeatType"].text());
    const int stored = bag["repeatInterval"].toInt();
    // A missing or outlying interval, such as 0 or 45, is shown as 1.
    const int chosen = stored >= 1 && stored <= MOST_INTERVAL ? stored : 1;
    _intervals->setSelectedItem(chosen);
    _ending->setRepeatInterval(chosen);
    const Date start = bag["repeatStartDate"].isDate() ? bag["repeatStartDate"].toDate() : item->startDate();
    _start->setDate(start);
    // The start goes in before the end. The ending box moves an end that lies before its start, so
    // an end given first would be judged by the start of the item shown previously.
    _ending->setStartDate(start);
    _ending->setEndtype(bag["repeatEndType"].text());
    // Without a stored end the series is offered a week. The count is not read from the item: the
    // ending box derives it from the two dates.
    _ending->setEndDate(bag["repeatEndDate"].isDate() ? bag["repeatEndDate"].toDate() : start.plus(MS_PER_WEEK));
    WindowManager::showWindow(Ref<Window>(this));
}

int CalendarTaskEditRepeatWindow::interval() const {
    return _intervals->selectedItem().value_or(1);
}

// Needs the item from showForTask, which is the pattern for the occurrences. The week days go out
// twice: in the rule for the expansion, and as a list that the edit dialog stores with the item.
void CalendarTaskEditRepeatWindow::apply() {
    CalendarTaskRepeatEvent event;
    event.rule.type = _type;
    event.rule.interval = interval();
    event.rule.start = _start->date();
    event.rule.end = _ending->endDate();
    // The ending box may hold an empty type while it shows "Never"; the rule gets the explicit
    // name.
    event.rule.endType = _ending->endtype().empty() ? RepeatRule::END_NEVER : _ending->endtype();
    event.rule.endTimes = _ending->count();
    event.rule.weekDays = _weekDays->days();
    event.rule.monthRepeatBy = _repeatBy->selectedType();
    event.weekRepeatAt = _weekDays->selectedDays();
    event.repeaters = SeriesExpansion::expand(*_task, event.rule);
    // Closed before the listeners run, since the edit dialog answers this event by saving and
    // closing itself.
    WindowManager::removeWindow(this);
    dispatchEvent(CalendarTaskRepeatEvent::TYPE_SET_REPEAT, event);
}

void CalendarTaskEditRepeatWindow::cancel() {
    WindowManager::removeWindow(this);
    dispatchEvent(Event::CANCEL);
}

// Goes through cancel so that the edit dialog hears of it and unticks its Repeat box.
void CalendarTaskEditRepeatWindow::closeClickHandler() {
    cancel();
}

} // namespace qb
