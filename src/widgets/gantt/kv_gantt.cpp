/*
 * Joins the task table and the timeline into one widget by passing the events of each half to the
 * other. The table decides which rows are shown, so it is given the items first and its row count
 * is then handed to the timeline. Both halves exist only after `build`, and `addTasks`,
 * `removeAll`, `setMode` and the zoom calls need them. A dropped row is moved inside the shared
 * item lists, reported, and shown by loading all roots again.
 */
#include "widgets/gantt/kv_gantt.h"

#include "base/clock.h"
#include "ui/kit/qb_vertical_scroll_bar.h"
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"
#include "widgets/gantt/events/change_num_event.h"
#include "widgets/gantt/events/gantt_calendar_tool_event.h"
#include "widgets/gantt/events/gantt_left_panel_event.h"
#include "widgets/gantt/leftpanel/gantt_left_panel.h"

#include <algorithm>

namespace qb {

namespace {

void appendDepthFirst(const GanttTaskItems& items, GanttTaskItems& list) {
    for (const auto& item : items) {
        list.push_back(item);
        appendDepthFirst(item->subtasks, list);
    }
}

/// The list that holds the item among the children of `items` and their subtrees, or null.
GanttTaskItems* holderOf(GanttTaskItems& items, const Ref<GanttTaskItemVO>& item, Ref<GanttTaskItemVO>& parent) {
    // Roots are in no item's subtasks, so for them the result is null and `parent` stays
    // untouched; the callers then use the root list.
    for (const auto& candidate : items) {
        auto& children = candidate->subtasks;
        if (std::find(children.begin(), children.end(), item) != children.end()) {
            parent = candidate;
            return &children;
        }
        if (auto* found = holderOf(children, item, parent))
            return found;
    }
    return nullptr;
}

} // namespace

KVGantt::KVGantt(Ref<GanttStyleItemVO> style)
    : _style(style ? std::move(style) : make<GanttStyleItemVO>()), _todayDate(Clock::now()) {}

KVGantt::~KVGantt() {
    kill();
}

void KVGantt::build() {
    NoScaleSprite::build();
    _calendar = add<GanttCalendarDragAndDrop>(_style);
    connectCalendar();
    _leftPanel = add<GanttLeftPanel>(_style);
    connectLeftPanel();
    _leftPanel->setWidth(GanttLeftPanel::INITIAL_WIDTH);
    _calendar->setHeaderCoveredLeft(GanttLeftPanel::SPLITTER_HANDLE_REACH);
    on(MouseEvent::MOUSE_MOVE, this, [this] { _leftPanel->setOverY(mouseY()); });
    // The timeline has just been created, so it gets the date kept since the constructor or an
    // earlier call.
    setTodayDate(_todayDate);
    update();
}

void KVGantt::connectCalendar() {
    _calendar->on(ChangeNumEvent::CHANGE_SCROLL, this, [this](double y) { _leftPanel->setColumsContainerY(y); });
    _calendar->on(GanttCalendarToolEvent::TOOL_CHANGING, this, [this] { _leftPanel->updateTasks(); });
    _calendar->on(GanttCalendarToolEvent::TOOL_CHANGE, this, [this] { _leftPanel->updateTasks(); });
    _calendar->on(GanttCalendarToolEvent::TOOL_SELECTED, this, [this] { _leftPanel->updateTasks(); });
    // The table's setter reports no selection itself, so this does not echo back to the timeline.
    _calendar->on(GanttEvent::SELECT_TASK_LINE, this,
                  [this](const Ref<GanttTaskItemVO>& item) { _leftPanel->setSelectedTaskLine(item); });
}

void KVGantt::connectLeftPanel() {
    // Opening or closing a branch changes the number of shown rows; the timeline must have it
    // before its `update`.
    _leftPanel->on(ChangeNumEvent::RESIZE, this, [this] {
        _calendar->setVisibleTasksCount(_leftPanel->visibleTasksCount());
        _calendar->update();
    });
    _leftPanel->on(Event::RESIZE, this, &KVGantt::update);
    _leftPanel->on(MouseEvent::MOUSE_WHEEL, this,
                   [this](const MouseEvent& event) { _calendar->vScrollBar()->onMouseWhell(event); });
    _leftPanel->on(EventName<>{"down"}, this, [this] {
        MouseEvent press;
        // The scroll bar is given stage coordinates, while the table's mouse position is local to
        // the table.
        press.stageY = _leftPanel->localToGlobal({0, _leftPanel->mouseY()}).y;
        _calendar->vScrollBar()->onMobileMouseDown(press);
    });
    _leftPanel->on(GanttEvent::SELECT_TASK_LINE, this,
                   [this](const Ref<GanttTaskItemVO>& item) { _calendar->setSelectedTaskLine(item); });
    _leftPanel->on(GanttCalendarToolEvent::TOOL_SELECTED, this, [this] { _calendar->recreateTools(); });
    _leftPanel->on(GanttCalendarToolEvent::TOOL_CHANGE, this, [this] { _calendar->recreateTools(); });
    _leftPanel->on(GanttLeftPanelEvent::LEFT_PANEL_DURATION_DOWN, this,
                   [this](const GanttTimeRange& range) { _calendar->gotoDateRange(range.start, range.end); });
    _leftPanel->on(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION, this, &KVGantt::changeParent);
}

void KVGantt::kill() {
    if (_leftPanel)
        _leftPanel->kill();
}

void KVGantt::removeAll() {
    _leftPanel->removeAll();
    _calendar->removeAll();
    _tasks.clear();
}

void KVGantt::addTasks(const GanttTaskItems& tasks) {
    _tasks.insert(_tasks.end(), tasks.begin(), tasks.end());
    // The table replaces its list and so needs every root, while the timeline gets just the new
    // ones. The row count is read in between, after the table has made its rows.
    _leftPanel->addTasks(_tasks);
    _calendar->setVisibleTasksCount(_leftPanel->visibleTasksCount());
    _calendar->addTasks(tasks);
    update();
}

void KVGantt::update() {
    if (!_calendar)
        return;
    _leftPanel->setHeight(_height);
    _calendar->setHeight(_height);
    // Rows are rebuilt before they are counted. A widget 900 wide with a table of 300 gives the
    // timeline x 300 and width 600; the width never falls below 1.
    _leftPanel->updateTasks();
    _calendar->setVisibleTasksCount(_leftPanel->visibleTasksCount());
    _calendar->setX(_leftPanel->width());
    _calendar->setWidth(std::max(1.0, _width - _leftPanel->width()));
    _calendar->update();
}

void KVGantt::zoomIn() {
    _calendar->zoomIn();
}

void KVGantt::zoomOut() {
    _calendar->zoomOut();
}

void KVGantt::gotoToday() {
    _calendar->gotoToday();
}

void KVGantt::setMode(std::string_view mode) {
    if (_mode == mode)
        return;
    _mode = mode;
    _leftPanel->setMode(mode);
    _calendar->setMode(mode);
}

Ref<GanttTaskItemVO> KVGantt::selectedLine() const {
    return _calendar->selectedTaskLine();
}

GanttTaskItems KVGantt::lineTasks() const {
    GanttTaskItems list;
    appendDepthFirst(_tasks, list);
    return list;
}

void KVGantt::setTodayDate(double time) {
    _todayDate = time;
    if (_calendar)
        _calendar->setTodayDate(time);
}

void KVGantt::changeParent(const GanttRowMove& move) {
    if (!_style->allowEdit || !move.task)
        return;
    const auto& task = move.task;
    const auto& target = move.to;
    Ref<GanttTaskItemVO> oldParent;
    GanttTaskItems* from = holderOf(_tasks, task, oldParent);
    if (!from)
        from = &_tasks;
    // The item leaves its old list first, so it is not held twice; the move's own reference keeps
    // it alive. The target must not lie in the item's subtree, a drop that the table withholds, as
    // it could not be found after this.
    from->erase(std::remove(from->begin(), from->end(), task), from->end());

    Ref<GanttTaskItemVO> parent;
    const bool leaf = !task->isFolder && !task->hasChildren();
    // A childless item that is no folder, dropped on a parent, becomes its first child: B on
    // folder F with [C] gives [B, C]. Otherwise the item lands right after the target among its
    // siblings, so a folder dropped on F follows F. Without a target it becomes the first root.
    if (target && (target->isFolder || target->hasChildren()) && leaf) {
        target->subtasks.insert(target->subtasks.begin(), task);
        parent = target;
    } else if (target) {
        GanttTaskItems* siblings = holderOf(_tasks, target, parent);
        if (!siblings)
            siblings = &_tasks;
        siblings->insert(std::find(siblings->begin(), siblings->end(), target) + 1, task);
    } else {
        _tasks.insert(_tasks.begin(), task);
    }
    dispatchEvent(GanttEvent::TASK_CHANGE_PARENT, GanttParentChange{task, parent});
    rebuild();
}

void KVGantt::rebuild() {
    // A copy, because `removeAll` empties `_tasks`. Loading again also opens the closed branches,
    // as the table forgets them.
    const GanttTaskItems roots = _tasks;
    removeAll();
    addTasks(roots);
}

} // namespace qb
