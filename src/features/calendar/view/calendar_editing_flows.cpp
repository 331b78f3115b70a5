/*
 * Turns what the user does on a calendar page into edits, navigation and deletions. listen() ties
 * the calendar and three windows to the handlers; clicks and cell selections open a window or
 * another place, depending on the page's parent type, the role, the platform and the mode. What
 * the windows send back becomes a calendar record that a create, change or delete operation
 * carries out. A repeating event is saved as a master first, and its occurrences follow once the
 * master has an id. The delete handlers choose which items of a series go, then share deleteItems.
 */
#include "features/calendar/view/calendar_editing_flows.h"

#include "base/lists.h"
#include "base/text.h"
#include "features/calendar/calendar_change_element.h"
#include "features/calendar/calendar_create_project.h"
#include "features/calendar/calendar_create_task.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_delete_tasks_or_projects.h"
#include "features/calendar/calendar_items.h"
#include "features/calendar/editing/calendar_repeat_task_delete_window.h"
#include "features/calendar/editing/calendar_task_edit_window.h"
#include "features/calendar/editing/calendar_task_pre_edit_window.h"
#include "features/calendar/view/calendar_item_tooltip.h"
#include "features/calendar/view/calendar_view_module.h"
#include "model/places/place.h"
#include "model/users/account_permition_rules.h"
#include "model/users/user_info.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "ui/controls/button.h"
#include "ui/windows/baloon.h"
#include "ui/windows/pop_up_manager.h"
#include "ui/windows/window_manager.h"
#include "widgets/calendar/kv_calendar.h"
#include "widgets/calendar/task_event.h"
#include "widgets/calendar/tool_event.h"

namespace qb {
namespace {

constexpr double SHORTEST_NEW_EVENT = MS_PER_HOUR;

// False when the first item lacks a target id or type, so items without a target never match each
// other, nor even themselves.
bool sameTarget(const TaskItemVO& a, const TaskItemVO& b) {
    const Value& id = a.data["targetId"];
    const Value& type = a.data["targetType"];
    return id.truthy() && type.truthy() && id.looselyEquals(b.data["targetId"]) &&
           type.text() == b.data["targetType"].text();
}

// Both parts are needed: a project bar made in onTasksAdd has a type but the id 0, so it counts as
// having no target yet.
bool hasTarget(const TaskItemVO& item) {
    return item.data["targetId"].toId() != 0 && !item.data["targetType"].text().empty();
}

bool isRecurring(const TaskItemVO& item) {
    return item.data["repeated"].truthy() || item.data["repeater"].truthy();
}

TaskItems repeatersOf(const TaskItemVO& master) {
    return master.data["repeaters"].listOf<TaskItemVO>();
}

/// The record that a change carries. A moved item reminds as long before its new start as it did before the old one.
CalendarRecord changedRecord(const TaskItemVO& item, bool moved) {
    CalendarRecord record = CalendarItems::taskToObject(item);
    const CalendarRecord stored = CalendarDataManager::getCalendarTaskById(record.id());
    // The item already has its new start, so the old one must come from the store, before the
    // change is sent. With a stored start of 10:00 and a reminder at 9:45 the lead is 15 minutes,
    // and a move to 14:00 sets the reminder to 13:45. Without a valid stored reminder the record
    // stays as converted.
    if (moved && stored && stored.remind() && stored.remindTime().valid() && stored.startDate().valid()) {
        const double lead = stored.startDate().time() - stored.remindTime().time();
        record.setRemindTime(record.startDate().plus(-lead));
    }
    return record;
}

} // namespace

// The windows are made once and reused by each flow, so the listeners added in listen() stay good
// for later openings.
CalendarEditingFlows::CalendarEditingFlows(CalendarViewModule& page)
    : _page(page), _editWindow(make<CalendarTaskEditWindow>()),
      _deleteRepeatedTaskWindow(make<CalendarRepeatTaskDeleteWindow>()), _card(make<CalendarTaskPreEditWindow>()) {}

// The page must have its calendar by now, as the handlers are attached to it directly. A long
// press takes the same path as a double click.
void CalendarEditingFlows::listen() {
    const Ref<KVCalendar>& calendar = _page.calendar();
    calendar->on(CalendarEvent::SELECT_CELLS, this, &CalendarEditingFlows::onSelectCells);
    calendar->on(CalendarEvent::TASK_CLICK, this, &CalendarEditingFlows::onTaskClick);
    calendar->on(CalendarEvent::TASK_DOUBLE_CLICK, this, &CalendarEditingFlows::onTaskDoubleClick);
    calendar->on(ToolEvent::LONG_PRESS, this, &CalendarEditingFlows::onTaskDoubleClick);
    calendar->on(TaskEvent::TASK_CHANGE, this, &CalendarEditingFlows::onTaskMoved);
    _editWindow->on(TaskEvent::TASKS_ADD, this, &CalendarEditingFlows::onTasksAdd);
    _editWindow->on(TaskEvent::TASK_CHANGE, this, &CalendarEditingFlows::onTaskChange);
    _editWindow->on(TaskEvent::TASKS_REMOVE, this, &CalendarEditingFlows::onTasksRemove);
    _card->on(TaskEvent::TASKS_REMOVE, this, &CalendarEditingFlows::onTasksRemove);
    _card->btn_edit()->on(MouseEvent::CLICK, this, &CalendarEditingFlows::onCardEdit);
    _deleteRepeatedTaskWindow->on(CalendarRepeatTaskDeleteWindow::DELETE_TASK_THIS, this,
                                  &CalendarEditingFlows::onDeleteThis);
    _deleteRepeatedTaskWindow->on(CalendarRepeatTaskDeleteWindow::DELETE_TASK_NEXT, this,
                                  &CalendarEditingFlows::onDeleteNext);
    _deleteRepeatedTaskWindow->on(CalendarRepeatTaskDeleteWindow::DELETE_TASK_ALL, this,
                                  &CalendarEditingFlows::onDeleteAll);
}

void CalendarEditingFlows::onTaskMoved(const Ref<TaskItemVO>& item) {
    make<CalendarChangeElement>(changedRecord(*item, true));
}

void CalendarEditingFlows::onCardEdit() {
    WindowManager::removeWindow(_card.get());
    _editWindow->createTask(_card->task());
}

void CalendarEditingFlows::showRightsBaloon(const std::string& what) {
    const auto baloon = make<Baloon>(escaped("You have no rights to create " + what));
    // The baloon is placed after it is shown, in global coordinates: a page at x 100 that is 800
    // wide centres a baloon 200 wide at x 400.
    PopUpManager::showPopUp(baloon);
    const Point corner = _page.localToGlobal({0, 0});
    baloon->setPosition(corner.x + (_page.width() - baloon->width()) / 2,
                        corner.y + (_page.height() - baloon->height()) / 2);
}

// The page's parent decides what a selection creates: a task in a project, a project in a company,
// and nothing elsewhere. The role is checked before a window opens.
void CalendarEditingFlows::onSelectCells(const CellRangeSelection& range) {
    if (_page.parentType() == DataType::PROJECT) {
        if (!AccountPermitionRules::canAddTasks(_page.role()))
            return showRightsBaloon("Task");
        // A selection shorter than an hour is stretched from its start: 10:00 to 10:30 becomes
        // 10:00 to 11:00, while 10:00 to 12:00 stays as it is.
        const Date end = range.endDate.time() - range.startDate.time() < SHORTEST_NEW_EVENT
                             ? range.startDate.plus(SHORTEST_NEW_EVENT)
                             : range.endDate;
        NewCalendarTask data{range.startDate, end, range.allDay};
        data.entries.set("userId", UserInfo::userId());
        return _editWindow->createTask(data);
    }
    if (_page.parentType() != DataType::COMPANY)
        return;
    if (!AccountPermitionRules::canAddProject(_page.role()))
        return showRightsBaloon("Project");
    openProjectDialog(nullptr, range.startDate);
}

// A null item means a new project. The projectDialog hook, when set, takes over completely, and
// gets an empty record for a new project; otherwise the task edit window serves for both cases.
void CalendarEditingFlows::openProjectDialog(const Ref<TaskItemVO>& item, Date start) {
    const CalendarRecord bar =
        item ? CalendarDataManager::getCalendarTaskById(item->data["id"].toId()) : CalendarRecord();
    if (projectDialog)
        return projectDialog(_page, bar, item, start);
    if (item)
        return _editWindow->createTask(item);
    // A new project starts as an all-day event whatever the hour chosen: a start of 15:40 gives
    // midnight to 1:00 of that day, marked all-day.
    NewCalendarTask data{start.startOfDay(), start.startOfDay().plus(MS_PER_HOUR), true};
    data.entries.set("userId", UserInfo::userId());
    _editWindow->createTask(data);
}

void CalendarEditingFlows::onTaskClick(const Ref<TaskItemVO>& item) {
    if (_mode == Mode::DELETE) {
        // The clicked item already has its new selected state here. It is copied to the shown
        // items with the same target, so that they are chosen or released together.
        for (const Ref<TaskItemVO>& shown : _page.shownItems())
            if (sameTarget(*shown, *item))
                shown->setSelected(item->selected());
        _page.calendar()->draw();
        return _page.showSelection();
    }
    if (item->isFolder)
        return navigateTo(item);
    // An event that stands for another place ignores a single click; the double click opens that
    // place.
    if (hasTarget(*item))
        return;
    const bool mayEdit = AccountPermitionRules::canAddTasks(_page.role());
    if (mayEdit && !Platform::isMobile())
        return _editWindow->createTask(item);
    // A touch device has no pointer to rest on the event, and those who may not change it still read it.
    if (CalendarDataManager::getCalendarTaskById(item->data["id"].toId()))
        _card->showTaskInfo(item, mayEdit, mayEdit);
}

// Folders and events swap gestures: a folder opens its place on a single click and its dialog on a
// double click, while an event does the reverse. An event without a target does nothing here,
// because navigateTo returns at once.
void CalendarEditingFlows::onTaskDoubleClick(const Ref<TaskItemVO>& item) {
    if (!item->isFolder)
        return navigateTo(item);
    if (Platform::isMobile())
        return _page.tooltip()->showCard(item);
    if (AccountPermitionRules::canAddProject(_page.role()))
        openProjectDialog(item, item->startDate());
}

void CalendarEditingFlows::editItem(const Ref<TaskItemVO>& item) {
    if (item->isFolder)
        return openProjectDialog(item, item->startDate());
    if (!hasTarget(*item))
        _editWindow->createTask(item);
}

// Does nothing if the item has no target, if the target cannot be found, or if its type is not in
// the table of events below.
void CalendarEditingFlows::navigateTo(const Ref<TaskItemVO>& item) {
    if (!hasTarget(*item))
        return;
    const DataType type = toDataType(item->data["targetType"].text());
    const Ref<Place> target = CalendarDataManager::getTargetFromTypeAndId(type, item->data["targetId"].toId());
    if (!target)
        return;
    // A task is opened in its file view, and the other types in their calendar view.
    const GotoRequest request{target, type == DataType::TASK ? GotoRequest::View::FILE : GotoRequest::View::CALENDAR};
    const struct {
        DataType type;
        EventName<GotoRequest> name;
    } events[] = {{DataType::ACCOUNT, PlacePage::GOTO_ACCOUNT},
                  {DataType::COMPANY, PlacePage::GOTO_COMPANY},
                  {DataType::PROJECT, PlacePage::GOTO_PROJECT},
                  {DataType::TASK, PlacePage::GOTO_TASK}};
    for (const auto& event : events)
        if (event.type == type)
            _page.dispatchEvent(event.name, request);
}

void CalendarEditingFlows::onTasksAdd(const TaskItems& items) {
    // One item added on a company page is a project rather than a task. Its target id is 0 because
    // the project does not exist yet. Two or more items are created as tasks, even there.
    if (_page.parentType() == DataType::COMPANY && items.size() == 1) {
        CalendarRecord bar = CalendarItems::taskToObject(*items.front());
        bar.setParent(DataType::COMPANY, _page.parentId());
        bar.setTarget(DataType::PROJECT, 0);
        bar.setShowInOther(ShowInOther::BOTH);
        make<CalendarCreateProject>(bar);
        return;
    }
    for (const Ref<TaskItemVO>& item : items) {
        const CalendarRecord record = CalendarItems::taskToObject(*item);
        if (!record.repeated() || repeatersOf(*item).empty()) {
            make<CalendarCreateTask>(record);
            continue;
        }
        // The occurrences wait for the completion, since they need the id the master gets when
        // saved. The handler holds the item by Ref, so its list of repeaters is still there by
        // then. A master with three repeaters makes one create now and three afterwards.
        make<CalendarCreateTask>(record, AllowGoogle::YES,
                                 CalendarCreateTask::Completion{
                                     this, [this, item](const CalendarRecord& saved) { createSeries(item, saved); }});
    }
}

/// Occurrences come after their master, which names them.
void CalendarEditingFlows::createSeries(const Ref<TaskItemVO>& master, const CalendarRecord& saved) {
    for (const Ref<TaskItemVO>& occurrence : repeatersOf(*master)) {
        occurrence->data.set("repeaterId", saved.id());
        make<CalendarCreateTask>(CalendarItems::taskToObject(*occurrence));
    }
    // Without this, a later change of the same item would find the list again and create the
    // occurrences a second time.
    master->data.remove("repeaters");
}

void CalendarEditingFlows::onTaskChange(const Ref<TaskItemVO>& item) {
    // Unlike a drag, an edit keeps the reminder that the item itself converts to, so no shift is
    // made.
    const CalendarRecord record = changedRecord(*item, false);
    if (!record.repeated() || repeatersOf(*item).empty()) {
        make<CalendarChangeElement>(record);
        return;
    }
    // An event that has just become a series gets its occurrences too.
    make<CalendarChangeElement>(record, AllowGoogle::YES,
                                CalendarChangeElement::Completion{
                                    this, [this, item](const CalendarRecord& saved) { createSeries(item, saved); }});
}

// A recurring item is not deleted here: the window asks first, and its answer comes back through
// onDeleteThis, onDeleteNext or onDeleteAll.
void CalendarEditingFlows::onTasksRemove(const TaskItems& items) {
    bool asked = false;
    for (const Ref<TaskItemVO>& item : items)
        if (isRecurring(*item)) {
            _deleteRepeatedTaskWindow->show(item);
            asked = true;
        }
    if (!asked)
        deleteItems(items);
}

// A master is looked up by its own id and an occurrence by its repeaterId. The result is null if
// the page has no such master, and the callers then delete the item alone.
Ref<TaskItemVO> CalendarEditingFlows::masterOf(const Ref<TaskItemVO>& item) const {
    const Id masterId = item->data["repeated"].truthy() ? item->data["id"].toId() : item->data["repeaterId"].toId();
    return findFirst(_page.repeaters(),
                     [masterId](const Ref<TaskItemVO>& master) { return master->data["id"].toId() == masterId; });
}

TaskItems CalendarEditingFlows::occurrencesOf(Id masterId) const {
    return filtered(_page.shownItems(),
                    [masterId](const Ref<TaskItemVO>& item) { return item->data["repeaterId"].toId() == masterId; });
}

void CalendarEditingFlows::onDeleteThis(const Ref<TaskItemVO>& item) {
    const Ref<TaskItemVO> master = masterOf(item);
    if (!master)
        return deleteItems({item});
    const TaskItems occurrences = occurrencesOf(master->data["id"].toId());
    // A master is not left without occurrences: removing one of five deletes just that item, but
    // removing the only one takes the master along.
    deleteItems(occurrences.size() == 1 ? TaskItems{occurrences.front(), master} : TaskItems{item});
}

void CalendarEditingFlows::onDeleteNext(const Ref<TaskItemVO>& item) {
    const Ref<TaskItemVO> master = masterOf(item);
    if (!master)
        return deleteItems({item});
    const TaskItems occurrences = occurrencesOf(master->data["id"].toId());
    TaskItems doomed = filtered(
        occurrences, [&](const Ref<TaskItemVO>& occurrence) { return occurrence->startDate() >= item->startDate(); });
    // The master goes only when no earlier occurrence remains. From the third of five, three are
    // deleted and the master stays; from the first, all five and the master go. With no
    // occurrences found, 0 equals 0 and the master is deleted.
    if (doomed.size() == occurrences.size())
        doomed.push_back(master);
    deleteItems(doomed);
}

void CalendarEditingFlows::onDeleteAll(const Ref<TaskItemVO>& item) {
    const Ref<TaskItemVO> master = masterOf(item);
    if (!master)
        return deleteItems({item});
    TaskItems doomed = occurrencesOf(master->data["id"].toId());
    doomed.push_back(master);
    deleteItems(doomed);
}

void CalendarEditingFlows::deleteItems(const TaskItems& items) {
    CalendarRecords records;
    int folders = 0;
    for (const Ref<TaskItemVO>& item : items) {
        // Items that the store does not know add no record, but they can still count towards the
        // folders below.
        if (const CalendarRecord record = CalendarDataManager::getCalendarTaskById(item->data["id"].toId()))
            records.push_back(record);
        if (!hasTarget(*item))
            continue;
        const DataType type = toDataType(item->data["targetType"].text());
        const Ref<Place> place = CalendarDataManager::getTargetFromTypeAndId(type, item->data["targetId"].toId());
        // Counts the items whose company or project is found and marked isFile, a number that
        // askAndDelete receives beside the records.
        if (place && (type == DataType::COMPANY || type == DataType::PROJECT) && place->isFile)
            ++folders;
    }
    CalendarDeleteTasksOrProjects::askAndDelete(this, records, folders);
}

void CalendarEditingFlows::setMode(Mode mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    // Selections left from before are cleared on entering the mode, so that only items chosen
    // within it are deleted.
    if (mode == Mode::DELETE)
        for (const Ref<TaskItemVO>& item : _page.shownItems())
            item->setSelected(false);
    _page.calendar()->setMode(mode);
}

void CalendarEditingFlows::deleteSelected() {
    // The selection is read before the page leaves the delete mode.
    deleteItems(_page.calendar()->selectedCalendarTasks());
    _page.setMode(Mode::NORMAL);
}

} // namespace qb
