/*
 * Turns toolbar clicks, drawn ranges and opened bars into entries in the page's edit window, and
 * turns what that window reports into commands that create or delete calendar records. The add
 * methods settle a parent and an entry type, store both in the window and open it; onTasksAdd
 * later reads them back from the same window to decide what to create. Creation is asynchronous
 * where something depends on the saved record: the occurrences of a series and the final position
 * of a milestone wait for the answer. Deletions from the window and from delete mode meet in
 * deleteTasks. A role check precedes each of these paths.
 */
#include "features/gantt/gantt_additions.h"

#include "base/clock.h"
#include "base/text.h"
#include "features/calendar/calendar_create_project.h"
#include "features/calendar/calendar_create_task.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_delete_tasks_or_projects.h"
#include "features/calendar/calendar_dialogs.h"
#include "features/calendar/calendar_items.h"
#include "features/calendar/calendar_update_gantt_list_indexes.h"
#include "features/gantt/gantt_module.h"
#include "features/gantt/gantt_tree.h"
#include "model/places/company.h"
#include "model/places/place.h"
#include "model/selection.h"
#include "model/users/account_permition_rules.h"
#include "model/users/user_info.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/windows/alert.h"
#include "widgets/calendar/task_event.h"
#include "widgets/gantt/events/gantt_calendar_tool_event.h"
#include "widgets/gantt/kv_gantt.h"
#include "widgets/gantt/ui/gantt_up_panel.h"
#include "widgets/gantt/vo/gantt_mode.h"

#include <algorithm>

namespace qb {
namespace {

using Rules = AccountPermitionRules;
using EditWindow = CalendarTaskEditWindow;

constexpr double HOUR = MS_PER_HOUR;
// In milliseconds, as HOUR is: a milestone opened at 10:00:00 ends at 10:00:15.
constexpr double MILESTONE_LENGTH = 15'000;
constexpr int NEW_ENTRY_HOUR = 10;

/// New entries start at ten in the morning of the user's own today. Ten o'clock UTC of the UTC date would put them
/// on another local day whenever the two dates differ, west or far east of Greenwich.
double newEntryStart() {
    const Date now(Clock::now());
    // At 20:00 on 4 March, five hours west of Greenwich, the UTC date is already 5 March; the
    // local fields still say 4 March, so the entry starts at ten on that day.
    return Date::local(now.fullYear(), now.month(), now.date(), NEW_ENTRY_HOUR).time();
}

/// The record of a new task or milestone: what the calendar makes of the item, and the gantt's order and links.
CalendarRecord newRecord(const TaskItemVO& item) {
    CalendarRecord record = CalendarItems::taskToObject(item);
    // A key that the item lacks stays absent from the record instead of being written as
    // undefined.
    for (const char* key : {"ganttListIndex", "linkedTo"})
        if (!item.data[key].isUndefined())
            record.set(key, item.data[key]);
    return record;
}

/// A linked workspace or project that also stands in FILES.
bool hasLinkedFolder(const CalendarRecord& record) {
    if (record.targetType() != DataType::COMPANY && record.targetType() != DataType::PROJECT)
        return false;
    // The target may not be found, and then the record counts as having no folder.
    const Ref<Place> place = CalendarDataManager::getTargetFromTypeAndId(record.targetType(), record.targetId());
    return place && place->isFile;
}

} // namespace

GanttAdditions::GanttAdditions(GanttModule& page) : _page(page), _mode(GanttMode::NORMAL) {}

// Each handler is registered with this object as its owner, which is what unlisten uses to find it
// again. A handler added here needs its counterpart there.
void GanttAdditions::listen() {
    const Ref<GanttUpPanel>& bar = _page.upPanel();
    bar->btnAddTask->on(MouseEvent::CLICK, this, &GanttAdditions::addTask);
    bar->btnAddMilestone->on(MouseEvent::CLICK, this, &GanttAdditions::addMilestone);
    bar->btnAddProject->on(MouseEvent::CLICK, this, &GanttAdditions::addProject);
    // The button is a toggle, so its new state picks the mode: pressing it a second time leaves
    // delete mode just as the cancel button does.
    bar->btnTrash()->on(Event::CHANGE, this, [this] {
        setMode(_page.upPanel()->btnTrash()->toggled() ? GanttMode::DELETE : GanttMode::NORMAL);
    });
    bar->btnCancel()->on(MouseEvent::CLICK, this, [this] { setMode(GanttMode::NORMAL); });
    bar->btnAction()->on(MouseEvent::CLICK, this, &GanttAdditions::deleteSelected);
    const Ref<KVGantt>& gantt = _page.gantt();
    gantt->on(GanttEvent::SELECT_RANGE, this, &GanttAdditions::onSelectRange);
    // Double clicks and long presses, on the chart and on the left panel alike, end in one
    // handler.
    for (const auto name : {GanttEvent::TASK_DOUBLE_CLICK, GanttEvent::TASK_LONG_PRESS,
                            GanttEvent::TASK_LEFT_PANEL_DOUBLE_CLICK, GanttEvent::TASK_LEFT_PANEL_LONG_PRESS})
        gantt->on(name, this, &GanttAdditions::onOpenItem);
    gantt->on(GanttCalendarToolEvent::TOOL_SELECTED, this, &GanttAdditions::onToolSelected);
    const Ref<EditWindow>& dialog = _page.editWindow();
    dialog->on(TaskEvent::TASKS_ADD, this, &GanttAdditions::onTasksAdd);
    dialog->on(TaskEvent::TASKS_REMOVE, this, [this](const TaskItems& items) {
        std::vector<Id> ids;
        for (const Ref<TaskItemVO>& item : items)
            ids.push_back(item->data["id"].toId());
        deleteTasks(ids);
    });
}

// The buttons and the gantt drop whatever this object registered on them, while the edit window
// drops just the two events named here. A third event on the window would need its own line.
void GanttAdditions::unlisten() {
    const Ref<GanttUpPanel>& bar = _page.upPanel();
    for (const Ref<DisplayObject>& control :
         std::initializer_list<Ref<DisplayObject>>{bar->btnAddTask, bar->btnAddMilestone, bar->btnAddProject,
                                                   bar->btnTrash(), bar->btnCancel(), bar->btnAction()})
        control->off(this);
    _page.gantt()->off(this);
    _page.editWindow()->off(TaskEvent::TASKS_ADD, this);
    _page.editWindow()->off(TaskEvent::TASKS_REMOVE, this);
}

Ref<GanttTaskItemVO> GanttAdditions::selectedLine() const {
    return _page.gantt()->selectedLine();
}

// Takes the parent and the type from the window as they stand, so a caller that wants particular
// ones sets them before this call.
void GanttAdditions::openNew(double start, double end, bool isMileStone) {
    NewCalendarTask entry{Date(start), Date(end)};
    entry.isMileStone = isMileStone;
    entry.entries.set("userId", UserInfo::userId());
    _page.editWindow()->createTask(entry);
}

void GanttAdditions::addTask() {
    if (!Rules::canAddTasks(_page.role()))
        return;
    const Ref<EditWindow>& dialog = _page.editWindow();
    // On a project's page the project itself is the parent. On another page the user has to select
    // a project bar first, and the project behind that bar becomes the parent.
    GanttTree::Place parent = _page.parent();
    if (parent.type != DataType::PROJECT) {
        const Ref<GanttTaskItemVO> line = selectedLine();
        if (!line || !GanttTree::isProjectBar(*line))
            return void(Alert::show(escaped("Please select a project")));
        parent = GanttTree::targetOf(*line);
    }
    // Has to precede openNew; onTasksAdd reads the parent type and the entry type back when the
    // user confirms.
    dialog->setParentType(std::string(wireWord(parent.type)));
    dialog->setParentId(parent.id);
    dialog->setType(EditWindow::TYPE_TASK);
    const double start = newEntryStart();
    openNew(start, start + HOUR);
}

void GanttAdditions::addMilestone() {
    if (!Rules::canAddTasks(_page.role()))
        return;
    const Ref<GanttTaskItemVO> line = selectedLine();
    // Two selections are accepted. A project bar puts the milestone into its project; a plain
    // entry directly in a project becomes the milestone's parent itself. No selection, or an entry
    // whose own parent is not a project, ends in the alert.
    GanttTree::Place parent;
    if (line && GanttTree::isProjectBar(*line))
        parent = GanttTree::targetOf(*line);
    else if (line && !line->isFolder && GanttTree::parentOf(*line).type == DataType::PROJECT)
        parent = {DataType::CALENDAR_TASK, GanttTree::recordId(*line)};
    else
        return void(Alert::show(escaped("Please select a task or project")));
    const Ref<EditWindow>& dialog = _page.editWindow();
    dialog->setParentType(std::string(wireWord(parent.type)));
    dialog->setParentId(parent.id);
    dialog->setType(EditWindow::TYPE_MINESTONE);
    const double start = newEntryStart();
    openNew(start, start + MILESTONE_LENGTH, true);
}

void GanttAdditions::addProject() {
    if (!Rules::canAddProject(_page.role()))
        return;
    GanttTree::Place parent = _page.parent();
    // Project bars hang below a workspace, not below another project, so on a project's page the
    // current workspace takes the parent's place. Its id is 0 when no workspace is selected.
    if (parent.type == DataType::PROJECT) {
        const Ref<Company> workspace = Selection::current().company;
        parent = {DataType::COMPANY, workspace ? workspace->id : 0};
    }
    const Ref<EditWindow>& dialog = _page.editWindow();
    dialog->setParentType(std::string(wireWord(parent.type)));
    dialog->setParentId(parent.id);
    dialog->setType(EditWindow::TYPE_PROJECT);
    const double start = newEntryStart();
    openNew(start, start + HOUR);
}

void GanttAdditions::onSelectRange(const GanttTimeRange& range) {
    // The page's parent decides what a drawn range means: a task inside a project, a project bar
    // elsewhere. The drawn dates go into the task; a project bar is opened without them.
    const GanttTree::Place parent = _page.parent();
    if (parent.type == DataType::PROJECT) {
        if (Rules::canAddTasks(_page.role()))
            openNew(range.start, range.end);
        return;
    }
    if (!Rules::canAddProject(_page.role()))
        return;
    if (projectDialog)
        return projectDialog(_page, {});
    addProject();
}

void GanttAdditions::onOpenItem(const Ref<GanttTaskItemVO>& item) {
    if (!item)
        return;
    // The window is filled from the stored record, not from the row, so a row whose record is gone
    // opens nothing.
    const CalendarRecord record = CalendarDataManager::getCalendarTaskById(GanttTree::recordId(*item));
    if (!record)
        return;
    const Ref<EditWindow>& dialog = _page.editWindow();
    if (record.isFolder()) {
        if (!Rules::canAddProject(_page.role()))
            return;
        // The installed project dialog takes precedence, and the shared window serves when there
        // is none.
        if (projectDialog)
            return projectDialog(_page, record);
        dialog->setType(EditWindow::TYPE_PROJECT);
        return dialog->createTask(CalendarItems::objectToTask(record));
    }
    // An entry that is linked to a target is not opened as a task, whatever the role.
    if (record.hasTarget() || !Rules::canAddTasks(_page.role()))
        return;
    dialog->setType(EditWindow::TYPE_TASK);
    dialog->createTask(CalendarItems::objectToTask(record));
}

// Sorts the window's result into three cases: a single entry below a workspace becomes a project
// bar, a single milestone is linked and positioned, and the rest are created one by one.
void GanttAdditions::onTasksAdd(const TaskItems& items) {
    if (!_page.mayEdit() || items.empty())
        return;
    const Ref<EditWindow>& dialog = _page.editWindow();
    // The entry type is taken from the window, which still holds what the add method set.
    // Milestones are excluded from the project case because their parent can be a workspace too.
    const bool milestone = dialog->type() == EditWindow::TYPE_MINESTONE;
    if (items.size() == 1 && dialog->parentType() == "company" && !milestone) {
        CalendarRecord bar = CalendarItems::taskToObject(*items.front());
        bar.setParent(DataType::COMPANY, dialog->parentId());
        bar.setTarget(DataType::PROJECT, 0);
        bar.set("showInOther", static_cast<int>(ShowInOther::GANTT_ONLY));
        return void(make<CalendarCreateProject>(bar));
    }
    if (items.size() == 1 && milestone) {
        CalendarRecord record = newRecord(*items.front());
        GanttTaskItems roots = _page.gantt()->tasks();
        // The milestone keeps the links it came with and gains one to the selected line. Its index
        // is one past that line: a line at index 4 gives 5, the position that onMileStoneCreate
        // uses after the save.
        if (const Ref<GanttTaskItemVO> line = selectedLine()) {
            std::vector<Id> links = record.linkedTo();
            links.push_back(GanttTree::recordId(*line));
            record.setLinkedTo(links);
            record.setGanttListIndex(GanttTree::getTaskIndex(roots, line) + 1);
        }
        // The lambda's body does not use `page`; capturing it is what holds the page, since
        // `_page` is a plain reference and holds nothing.
        return void(make<CalendarCreateTask>(
            record, AllowGoogle::NO,
            CalendarCreateTask::Completion{
                this, [this, page = keptPage()](const CalendarRecord& saved) { onMileStoneCreate(saved); }}));
    }
    for (const Ref<TaskItemVO>& item : items) {
        if (!hasOccurrences(*item)) {
            make<CalendarCreateTask>(newRecord(*item), AllowGoogle::YES);
            continue;
        }
        // Occurrences refer to their master by id, and the id comes with the saved record, so a
        // series is completed in the callback.
        make<CalendarCreateTask>(
            newRecord(*item), AllowGoogle::YES,
            CalendarCreateTask::Completion{this, [item](const CalendarRecord& saved) { createSeries(*item, saved); }});
    }
}

// Both parts are needed: an item marked as repeated with an empty list is saved like a single
// entry.
bool GanttAdditions::hasOccurrences(const TaskItemVO& item) {
    return item.data["repeated"].truthy() && item.data["repeaters"].size() > 0;
}

void GanttAdditions::createSeries(TaskItemVO& master, const CalendarRecord& saved) {
    const TaskItems occurrences = master.data["repeaters"].listOf<TaskItemVO>();
    // A series that stays out of the calendar needs no occurrences: the gantt shows its master alone.
    if (saved.showInOther() == ShowInOther::BOTH)
        for (const Ref<TaskItemVO>& occurrence : occurrences) {
            // Ties the occurrence to the master's saved id. The master itself was created by the
            // caller and is not created again here.
            occurrence->data.set("repeaterId", saved.id());
            occurrence->data.set("showInOther", concat(static_cast<int>(ShowInOther::CALENDAR_ONLY)));
            make<CalendarCreateTask>(CalendarItems::taskToObject(*occurrence));
        }
    // With the list gone hasOccurrences is false for this item, so saving it again does not create
    // the same occurrences twice.
    master.data.remove("repeaters");
}

// A call keeps this alive until it is answered, and the answer lands on the page, which may have closed meanwhile.
Ref<GanttModule> GanttAdditions::keptPage() const {
    return &_page;
}

// Moves the new row to the index chosen before the save, then stores the indexes of the whole
// tree, because inserting one row shifts those behind it.
void GanttAdditions::onMileStoneCreate(const CalendarRecord& record) {
    GanttTaskItems roots = _page.gantt()->tasks();
    // Stays null when the parent is a task, or a project that is not in the tree. The row is then
    // left where it is, and the indexes are saved all the same.
    GanttTaskItems* siblings = nullptr;
    if (record.parentType() == DataType::COMPANY)
        siblings = &roots;
    else if (record.parentType() == DataType::PROJECT)
        for (const Ref<GanttTaskItemVO>& item : GanttTree::depthFirst(roots))
            if (GanttTree::targetOf(*item) == GanttTree::Place{DataType::PROJECT, record.parentId()}) {
                // Points into the item's own list, which stays valid because `roots` keeps the
                // item alive.
                siblings = &item->subtasks;
                break;
            }
    if (siblings) {
        const Ref<GanttTaskItemVO> created = GanttTree::findByRecord(*siblings, record.id());
        // The row is moved only if it lies directly in this list; a missing one is left alone.
        if (const auto found = std::ranges::find(*siblings, created); created && found != siblings->end()) {
            siblings->erase(found);
            // The limit is taken after the row is removed. With five rows, four remain: index 2
            // puts it third, index 9 is cut to 4 and puts it last, and a negative index puts it
            // first.
            const auto at = std::min<std::size_t>(std::max(0, record.ganttListIndex()), siblings->size());
            siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(at), created);
        }
    }
    // The indexes are counted from the rearranged tree, so this has to follow the move. The page
    // reloads once they are saved.
    make<CalendarUpdateGanttListIndexes>(GanttTree::getTasksIndexes(roots),
                                         CalendarUpdateGanttListIndexes::Completion{&_page, &GanttModule::reload});
}

void GanttAdditions::setMode(std::string_view mode) {
    if (mode == _mode)
        return;
    // Stored before the gantt and the panel are told, so that a call back into setMode with the
    // same mode ends at the check above.
    _mode = mode;
    // Ticks left from an earlier round are cleared on entry, so nothing is deleted that the user
    // did not tick this time.
    if (mode == GanttMode::DELETE)
        for (const Ref<GanttTaskItemVO>& item : _page.gantt()->lineTasks())
            item->setSelected(false);
    _page.gantt()->setMode(mode);
    _page.upPanel()->setMode(mode);
}

void GanttAdditions::onToolSelected() {
    if (_mode != GanttMode::DELETE)
        return;
    const GanttTaskItems items = _page.gantt()->lineTasks();
    // The delete button shows while at least one row is ticked and goes when the last tick is
    // removed.
    _page.upPanel()->btnAction()->setVisible(
        std::ranges::any_of(items, [](const Ref<GanttTaskItemVO>& item) { return item->selected(); }));
}

void GanttAdditions::deleteSelected() {
    if (_mode != GanttMode::DELETE)
        return;
    // The ids are gathered before the mode changes, so nothing that the switch does to the rows
    // can alter the list.
    std::vector<Id> ids;
    for (const Ref<GanttTaskItemVO>& item : _page.gantt()->lineTasks())
        if (item->selected())
            ids.push_back(GanttTree::recordId(*item));
    setMode(GanttMode::NORMAL);
    deleteTasks(ids);
}

void GanttAdditions::deleteTasks(const std::vector<Id>& recordIds) {
    if (!_page.mayEdit())
        return;
    CalendarRecords records;
    int folders = 0;
    // Ids without a stored record are skipped. Of three ids, with one unknown and one linked to a
    // folder, two records and a folder count of 1 are passed on.
    for (const Id id : recordIds)
        if (const CalendarRecord record = CalendarDataManager::getCalendarTaskById(id)) {
            records.push_back(record);
            folders += hasLinkedFolder(record) ? 1 : 0;
        }
    CalendarDeleteTasksOrProjects::askAndDelete(this, records, folders);
}

} // namespace qb
