/*
 * Translates each edit made in the gantt, in the date picker or in the edit window into a change
 * to the stored calendar record. Handlers look the record up by the row's id, adjust it and pass
 * it to CalendarChangeElement, which does the saving. Two edits take more than one step: a new
 * parent is saved after the row order, and the occurrences of a series after their master. Where a
 * start moves, the reminder is shifted before the new start is written, because its lead is
 * measured from the old one.
 */
#include "features/gantt/gantt_edits.h"

#include "connections/amf_service.h"
#include "features/calendar/calendar_change_element.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_dialogs.h"
#include "features/calendar/calendar_items.h"
#include "features/calendar/calendar_update_gantt_list_indexes.h"
#include "features/gantt/gantt_additions.h"
#include "features/gantt/gantt_date_picker.h"
#include "features/gantt/gantt_module.h"
#include "features/gantt/gantt_tree.h"
#include "features/sync/project_controller.h"
#include "model/data_base.h"
#include "model/places/project.h"
#include "widgets/calendar/task_event.h"
#include "widgets/gantt/events/gantt_left_panel_event.h"
#include "widgets/gantt/kv_gantt.h"
#include "widgets/gantt/leftpanel/gantt_left_panel.h"

#include <algorithm>

namespace qb {
namespace {

CalendarRecord storedRecordOf(const GanttTaskItemVO& item) {
    return CalendarDataManager::getCalendarTaskById(GanttTree::recordId(item));
}

} // namespace

GanttEdits::GanttEdits(GanttModule& page) : _page(page), _datePicker(make<GanttDatePicker>(page)) {}

GanttEdits::~GanttEdits() = default;

void GanttEdits::listen() {
    const Ref<KVGantt>& gantt = _page.gantt();
    gantt->on(GanttCalendarToolEvent::TOOL_CHANGE, this, &GanttEdits::onToolChange);
    gantt->on(GanttEvent::TASK_CHANGE_PARENT, this, &GanttEdits::onChangeParent);
    gantt->on(GanttCalendarToolEvent::TOOL_LINKED, this, &GanttEdits::onLinked);
    gantt->leftPanel()->on(GanttLeftPanelEvent::LEFT_PANEL_START_DOWN, this,
                           [this](const Ref<GanttTaskItemVO>& item) { onDateCellDown(item, DateCell::START); });
    gantt->leftPanel()->on(GanttLeftPanelEvent::LEFT_PANEL_END_DOWN, this,
                           [this](const Ref<GanttTaskItemVO>& item) { onDateCellDown(item, DateCell::FINISH); });
    _page.editWindow()->on(TaskEvent::TASK_CHANGE, this, &GanttEdits::onDialogChange);
}

void GanttEdits::unlisten() {
    _page.gantt()->off(this);
    _page.gantt()->leftPanel()->off(this);
    _page.editWindow()->off(TaskEvent::TASK_CHANGE, this);
}

// Has to run before the record's start is overwritten. A record without a reminder, or with an
// invalid date, is left as it is.
void GanttEdits::moveReminder(CalendarRecord& record, double start) {
    if (!record.remind() || !record.remindTime().valid() || !record.startDate().valid())
        return;
    // A start at 10:00 with a reminder at 9:45 gives a lead of 15 minutes, so a move to 14:00 puts
    // the reminder at 13:45.
    const double lead = record.startDate().time() - record.remindTime().time();
    record.set("remindTime", start - lead);
}

void GanttEdits::onToolChange(const Ref<GanttTaskItemVO>& item) {
    if (!_page.mayEdit())
        return;
    CalendarRecord record = storedRecordOf(*item);
    if (!record)
        return;
    // Comes before the new start is set: afterwards the lead would be measured from the wrong
    // time.
    moveReminder(record, item->startDate());
    record.set("startDate", item->startDate());
    record.set("endDate", item->endDate());
    record.setProgress(item->progress());
    make<CalendarChangeElement>(record, AllowGoogle::YES);
}

void GanttEdits::onChangeParent(const GanttParentChange& change) {
    if (!_page.mayEdit() || !change.task)
        return;
    const CalendarRecord record = storedRecordOf(*change.task);
    // The widget already shows the row in its new place, so giving up means a reload to put it
    // back.
    if (!record)
        return _page.reload();
    // A row dropped outside any other belongs to whatever the page shows.
    GanttTree::Place parent = _page.parent();
    if (change.parent)
        parent = GanttTree::targetOf(*change.parent);
    // A row without a target of its own is a plain entry, so the moved record goes below that
    // entry's record.
    if (change.parent && !parent)
        parent = {DataType::CALENDAR_TASK, GanttTree::recordId(*change.parent)};
    // The chart shows only some of the places that a row can be dropped into: elsewhere it would vanish.
    if (!wouldShow(change.task, record, parent.type, parent.id))
        return _page.reload();
    const Id moved = record.id();
    // The callback takes the id and the place, not the record, so saveParent looks at the store as
    // it is by then.
    make<CalendarUpdateGanttListIndexes>(
        GanttTree::getTasksIndexes(_page.gantt()->tasks()),
        CalendarUpdateGanttListIndexes::Completion{this, [this, moved, parent] { saveParent(moved, parent); }}, moved);
}

// Tries the move out: it builds the tree from the records with the new parent filled in, and looks
// for the row in the result.
bool GanttEdits::wouldShow(const Ref<GanttTaskItemVO>& moved, const CalendarRecord& record, DataType type,
                           Id id) const {
    CalendarRecords records = CalendarDataManager::calendarTasks();
    // The parent is changed on a clone, so the trial leaves the stored record untouched.
    CalendarRecord placed = record.clone();
    placed.setParent(type, id);
    std::ranges::replace(records, record, placed);
    const GanttTaskItems rebuilt = GanttTree::build(records, _page.parent(), _page.isHideFiles());
    const Ref<GanttTaskItemVO> found = GanttTree::findByRecord(rebuilt, record.id());
    // Finding the row is not enough, as its children have to come along: one with three subtasks
    // that is rebuilt with two is refused.
    return found && found->totalSubtasks() == moved->totalSubtasks();
}

// The other users heard of the new order of the other rows; they hear of the moved one, with its new index, once its
// new parent is saved.
void GanttEdits::saveParent(Id moved, const GanttTree::Place& parent) {
    // The record may have been deleted while the order was being saved.
    if (!CalendarDataManager::getCalendarTaskById(moved))
        return;
    // A partial change carries the parent alone, so other fields edited meanwhile are not
    // overwritten.
    CalendarRecord change = CalendarRecord::partial(moved);
    change.setParent(parent.type, parent.id);
    make<CalendarChangeElement>(change, AllowGoogle::YES);
}

void GanttEdits::onLinked(const GanttLink& link) {
    if (!_page.mayEdit() || !link.from || !link.to)
        return;
    CalendarRecord record = storedRecordOf(*link.from);
    if (!record)
        return;
    // The row's list is taken as a whole and replaces the stored links, so it covers added and
    // removed links alike.
    std::vector<Id> ids;
    for (const double id : link.from->linkedTo)
        ids.push_back(static_cast<Id>(id));
    record.setLinkedTo(ids);
    CalendarRecord change = CalendarRecord::partial(record.id());
    change.setLinkedTo(ids);
    // For other entries a link changes no dates, so the links are all there is to save.
    if (!link.from->isMileStone)
        return void(make<CalendarChangeElement>(change, AllowGoogle::NO));
    // A milestone moves to the end of whichever of the two ends later.
    const double end = std::max(link.from->endDate(), link.to->endDate());
    // If the milestone ends on 3 May and the linked entry on 8 May, both its dates become 8 May.
    // The reminder is worked out on a clone that still has the old start.
    CalendarRecord reminded = record.clone();
    moveReminder(reminded, end);
    // The partial change lacks the record's other fields, so the calendar id is copied in for a
    // save that allows Google.
    change.set("googleCalendarId", record["googleCalendarId"]);
    change.set("startDate", end);
    change.set("endDate", end);
    if (!reminded["remindTime"].isUndefined())
        change.set("remindTime", reminded["remindTime"]);
    make<CalendarChangeElement>(change, AllowGoogle::YES);
}

void GanttEdits::onDateCellDown(const Ref<GanttTaskItemVO>& item, DateCell cell) {
    if (!_page.mayEdit() || !item)
        return;
    const Ref<GanttLeftPanel>& table = _page.gantt()->leftPanel();
    const auto column = cell == DateCell::START ? GanttLeftPanelRow::START : GanttLeftPanelRow::FINISH;
    // Without a corner for the cell there is no place to open the picker.
    const std::optional<Point> cellCorner = table->cellCorner(item, column);
    if (!cellCorner)
        return;
    // The corner goes from the table's coordinates through global ones to the page's, because the
    // page is the picker's host.
    const Point corner = _page.globalToLocal(table->localToGlobal(*cellCorner));
    const Date shown(cell == DateCell::START ? item->startDate() : item->endDate());
    _datePicker->open(corner, shown,
                      Callback<Date>{this, [this, item, cell](Date picked) { onDatePicked(item, cell, picked); }});
}

void GanttEdits::onDatePicked(const Ref<GanttTaskItemVO>& item, DateCell cell, Date picked) {
    CalendarRecord record = storedRecordOf(*item);
    if (!record || !_page.mayEdit())
        return;
    // Measured before either end changes, so that a pushed end can keep the old length.
    const double duration = item->endDate() - item->startDate();
    double start = item->startDate();
    double end = item->endDate();
    if (cell == DateCell::START)
        start = picked.time();
    else
        end = picked.time();
    // The other end follows, as one edge of a milestone does, so that the end never precedes the start.
    if (record.isMileStone())
        (cell == DateCell::START ? end : start) = picked.time();
    else if (end < start)
        (cell == DateCell::START ? end : start) = cell == DateCell::START ? start + duration : end - duration;
    moveReminder(record, start);
    // The row is changed along with the record, so the update below shows the new dates without
    // waiting for the save.
    item->setStartDate(start);
    item->setEndDate(end);
    record.set("startDate", start);
    record.set("endDate", end);
    _datePicker->close();
    _page.gantt()->update();
    make<CalendarChangeElement>(record, AllowGoogle::YES);
}

void GanttEdits::onDialogChange(const Ref<TaskItemVO>& item) {
    if (!_page.mayEdit())
        return;
    const CalendarRecord record = CalendarItems::taskToObject(*item);
    // Runs before the change is sent, because it recognises a new name by comparing it with the
    // title still in the store.
    renameFolder(*item);
    if (!GanttAdditions::hasOccurrences(*item))
        return void(make<CalendarChangeElement>(record, AllowGoogle::YES));
    // The occurrences need the id of the saved master, so they are created in the callback.
    make<CalendarChangeElement>(record, AllowGoogle::YES,
                                CalendarChangeElement::Completion{this, [item](const CalendarRecord& saved) {
                                                                      GanttAdditions::createSeries(*item, saved);
                                                                  }});
}

void GanttEdits::renameFolder(const TaskItemVO& item) {
    CalendarRecord stored = CalendarDataManager::getCalendarTaskById(item.data["id"].toId());
    if (!stored || stored.title() == item.title || !stored.hasTarget())
        return;
    stored.setTitle(item.title);
    // The folder is renamed only for a bar that lies directly in a workspace.
    if (stored.parentType() != DataType::COMPANY)
        return;
    const Ref<Project> project =
        CalendarDataManager::getTargetFromTypeAndId(stored.targetType(), stored.targetId()).as<Project>();
    // An equal name ends here, so no request is sent for a folder that already has it.
    if (!project || !project->isFile || project->name() == item.title)
        return;
    // The server is asked first, then the local project gets the same name.
    amfService().addRequest(AMFServiceMethod::UPDATE_PROJECT, {}, {}, project->id, item.title);
    ProjectController::changeProject(project, item.title);
}

} // namespace qb
