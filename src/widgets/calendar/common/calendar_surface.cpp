/*
 * Runs the pointer gestures of a calendar surface and turns them into events. Each gesture goes
 * through followPointer, which listens on the stage, so that it goes on outside this object until
 * the release. A dragged bar is tracked in _drag and its item changes only at the drop, whereas an
 * edge drag changes the item at once and rebuilds the bars. Starting a gesture ends the one before
 * it.
 */
#include "widgets/calendar/common/calendar_surface.h"

#include "base/lists.h"
#include "platform/display/stage.h"
#include "ui/kit/scroll_bar.h"
#include "widgets/calendar/basic_calendar_tool.h"
#include "widgets/calendar/common/basic_cell.h"
#include "widgets/calendar/task_event.h"
#include "widgets/calendar/tool_event.h"

namespace qb {

namespace {

Point pointerIn(const DisplayObject& space) {
    return {space.mouseX(), space.mouseY()};
}

bool holdsWithEdges(const Rect& rect, Point point) {
    return point.x >= rect.x && point.x <= rect.right() && point.y >= rect.y && point.y <= rect.bottom();
}

} // namespace

CalendarSurface::CalendarSurface(Ref<StyleItemVO> style, Mode mode) : _style(std::move(style)), _mode(mode) {}

void CalendarSurface::build() {
    CalendarNoScaleSprite::build();
    _toolsLayer->on(ToolEvent::TOOL_DOWN, this, &CalendarSurface::onToolDown);
    _toolsLayer->on(ToolEvent::RESIZE_TOOL_DOWN, this, &CalendarSurface::onToolResizeButtonDown);
    _toolsLayer->on(ToolEvent::TOOL_CLICK, this, &CalendarSurface::onToolClick);
    _toolsLayer->on(ToolEvent::TOOL_DOUBLE_CLICK, this, [this](const Ref<BasicCalendarTool>& tool) {
        dispatchEvent(CalendarEvent::TASK_DOUBLE_CLICK, tool->itemVO());
    });
}

void CalendarSurface::kill() {
    stopFollowing();
    _toolsLayer->off(this);
    if (_scrollBar)
        _scrollBar->kill();
}

// Bars

void CalendarSurface::addTool(const Ref<BasicCalendarTool>& tool) {
    tool->setMode(_mode);
    if (tool->itemVO()->isDraged())
        tool->setState(BasicCalendarTool::State::DRAG_AND_DROP);
    _tasksTools.push_back(_toolsLayer->addChild(tool));
}

void CalendarSurface::removeAllTools() {
    // An item may have several bars, and stays picked up while any of them is.
    for (const auto& tool : _tasksTools)
        tool->itemVO()->setDraged(false);
    // This needs a second pass, since an item with one dragged and one ordinary bar could
    // otherwise lose its mark to the ordinary one. addTool reads the mark to put new bars in the
    // dragged state.
    for (const auto& tool : std::exchange(_tasksTools, {}))
        if (tool->state() == BasicCalendarTool::State::DRAG_AND_DROP)
            tool->itemVO()->setDraged(true);
    _toolsLayer->removeChildren();
}

void CalendarSurface::onToolClick(const Ref<BasicCalendarTool>& tool) {
    if (_mode == Mode::DELETE)
        recreateTasks();
    dispatchEvent(CalendarEvent::TASK_CLICK, tool->itemVO());
}

// Selecting cells

Ref<BasicCell> CalendarSurface::cellUnderPointer() const {
    // Both edges count, so on a border that two cells share the earlier one in the list wins and
    // no gap is left.
    return findFirst(_cells, [](const Ref<BasicCell>& cell) {
        return holdsWithEdges({0, 0, cell->width(), cell->height()}, pointerIn(*cell));
    });
}

Ref<BasicCell> CalendarSurface::editedCell() const {
    return holdsWithEdges(editArea(), pointerIn(*this)) ? cellUnderPointer() : nullptr;
}

CellRangeSelection CalendarSurface::rangeOf(Date first, Date last) const {
    // The last date is the start of its cell, so cells 9:00 to 11:00 give 9:00 to 12:00. A surface
    // whose cells are not an hour long must override this.
    return {first, last.plus(MS_PER_HOUR)};
}

void CalendarSurface::beginSelection(const Ref<BasicCell>& cell) {
    _endSelectCell = cell;
    cell->setSelected(true);
    const auto extend = [this, cell] {
        // Off the cells, the last one reached stays the end, so a release there still selects up
        // to it.
        if (const auto reached = cellUnderPointer())
            _endSelectCell = reached;
        markCells(cell->date(), _endSelectCell->date());
    };
    followPointer({this, extend}, {this, [this, cell] { endSelection(*cell, *_endSelectCell); }});
}

void CalendarSurface::markCells(Date one, Date other) {
    const auto [first, last] = std::minmax(one, other);
    for (const auto& cell : _cells)
        cell->setSelected(cell->date() >= first && cell->date() <= last);
}

void CalendarSurface::endSelection(const BasicCell& one, const BasicCell& other) {
    stopFollowing();
    for (const auto& cell : _cells)
        cell->setSelected(false);
    dispatchEvent(CalendarEvent::SELECT_CELLS,
                  rangeOf(std::min(one.date(), other.date()), std::max(one.date(), other.date())));
}

// Dragging a bar

void CalendarSurface::onToolDown(Event& event) {
    if (!_style->allowEdit)
        return;
    const Ref<BasicCalendarTool> tool = event.target<BasicCalendarTool>();
    followPointer({this, &CalendarSurface::onDragTool}, {this, &CalendarSurface::stopDragTool});
    // Must come after followPointer, which calls stopFollowing and so would enable a visible
    // scroll bar again.
    lockScrolling();
    // Pressed 10 right and 4 down inside the bar, the grip is (-10, -4), which added to the
    // pointer gives the bar's corner.
    _drag = {.pressed = tool, .downPoint = pointerIn(*this), .grip = pointerIn(*tool) * -1};
}

void CalendarSurface::onDragTool() {
    if (!_drag.ghost) {
        // A move of (3, 4) has length 5 and does not start the drag yet; (4, 4) does.
        if ((pointerIn(*this) - _drag.downPoint).length() <= PointerPress::SLACK)
            return;
        _drag.ghost = addGhost(*_drag.pressed);
        if (!_drag.ghost)
            return;
        _drag.pressed->cancelPress();
    }
    // An ignored move keeps the last date, which a release would then use. Until a first date is
    // found the ghost stays hidden.
    if (const auto date = moveGhost(*_drag.ghost, _drag.grip))
        _drag.dropDate = date;
    _drag.ghost->setVisible(_drag.dropDate.has_value());
}

void CalendarSurface::stopDragTool() {
    const Drag drag = std::exchange(_drag, {});
    if (drag.ghost)
        drag.ghost->removeFromParent();
    if (!drag.dropDate)
        return;
    const auto& item = drag.pressed->itemVO();
    item->moveTo(*drag.dropDate);
    draw();
    dispatchEvent(TaskEvent::TASK_CHANGE, item);
}

// Dragging an edge

Date CalendarSurface::edgeDateIn(const BasicCell& cell, const TaskItemVO&, ItemEdge, Date original) const {
    // Keeps the time of day: an edge at Monday 14:30 dragged over Wednesday becomes Wednesday
    // 14:30.
    return onDayOf(cell.date(), original);
}

void CalendarSurface::onToolResizeButtonDown(DataEvent<ItemEdge>& event) {
    if (!_style->allowEdit)
        return;
    const ItemEdge edge = event.data;
    const auto item = event.target<BasicCalendarTool>()->itemVO();
    const Date original = item->edgeDate(edge);
    // Holds the item rather than the bar, as recreateTasks replaces the bars during the drag. Each
    // step starts from the original date, so moves do not add up.
    const auto move = [this, item, edge, original] {
        const auto cell = editedCell();
        if (cell && item->moveEdge(edge, edgeDateIn(*cell, *item, edge, original)))
            recreateTasks();
    };
    const auto release = [this, item, edge, original] {
        // An edge dragged away and back to its start reports nothing.
        if (item->edgeDate(edge) != original)
            dispatchEvent(TaskEvent::TASK_CHANGE, item);
    };
    followPointer({this, move}, {this, release});
    lockScrolling();
}

// The pointer

void CalendarSurface::followPointer(Callback<> onMove, Callback<> onRelease) {
    stopFollowing();
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, [onMove] { onMove(); });
    Stage::instance().on(MouseEvent::MOUSE_UP, this, [this, onRelease] {
        stopFollowing();
        onRelease();
    });
}

void CalendarSurface::stopFollowing() {
    // Drops the stage listeners of this object as a whole, so a subclass that adds its own there
    // loses them when a gesture starts or ends. A hidden scroll bar stays disabled.
    Stage::instance().off(this);
    if (_scrollBar)
        _scrollBar->setEnabled(_scrollBar->visible());
}

void CalendarSurface::lockScrolling() {
    if (_scrollBar)
        _scrollBar->setEnabled(false);
}

} // namespace qb
