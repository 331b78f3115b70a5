/*
 * Turns pointer presses on the bars into moves, links, resizes and clicks. A press stores the bar,
 * its item and the press point; a frame listener then follows the pointer, and the stage's
 * mouse-up picks the outcome from what the frames left behind: a ghost means a move, a drawn line
 * a link, neither a click. Resizing has its own pair of listeners and writes the item's dates
 * while the pointer is still down. Both kinds of gesture begin and end with endGesture, so nothing
 * of one is carried into the next.
 */
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"

#include "base/date.h"
#include "platform/display/stage.h"
#include "ui/core/app_colors.h"
#include "ui/kit/qb_horisontal_scroll_bar.h"
#include "widgets/calendar/tool_event.h"
#include "widgets/gantt/calendar/gantt_calendar_zoom_util.h"
#include "widgets/gantt/calendar/ui/gantt_calendar_task_tool.h"
#include "widgets/gantt/events/gantt_calendar_tool_event.h"
#include "widgets/gantt/events/gantt_event.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr double GHOST_ALPHA = 0.6;
constexpr double TOOLTIP_GAP = 5;

} // namespace

GanttCalendarDragAndDrop::~GanttCalendarDragAndDrop() {
    // The callback of a click still waiting to be announced captures this object, so it must not
    // outlive it.
    Clock::cancelAlarm(_doubleClickTimeout);
}

void GanttCalendarDragAndDrop::recreateTools() {
    // Hidden before the bars are remade, so that the move listener comes off the very bar the
    // tooltip was following.
    hideTooltip();
    GanttCalendar::recreateTools();
    if (_pressedTask)
        followGesture();
}

void GanttCalendarDragAndDrop::followGesture() {
    // The bars are made anew, as when another user's change arrives while the pointer is down: the gesture goes on
    // with the new bar of the same item, and waits while the chart has none.
    _targetTool = toolOf(_pressedTask);
    // The item object may have been replaced along with its bar. The id then finds the successor,
    // and the gesture takes over that bar's item.
    if (!_targetTool)
        _targetTool = getToolById(_pressedTask->id());
    if (_targetTool)
        _pressedTask = _targetTool->task();
    // The element belongs to the old bar. While it is null, resizeStep changes nothing.
    if (_isResizing)
        _fakeObject = _targetTool ? _toolsContainer->getElementByDisplayObject(_targetTool) : nullptr;
}

// Leaves the double-click alarm alone: it has to last from the first release to the second press
// and release.
void GanttCalendarDragAndDrop::endGesture() {
    stopTracking();
    dropGhost();
    _toolsContainer->graphics().clear();
    _targetTool = nullptr;
    _pressedTask = nullptr;
    _fakeObject = nullptr;
    _isDrawingLine = false;
    _isResizing = false;
}

void GanttCalendarDragAndDrop::onToolAdded(const Ref<GanttCalendarTaskTool>& tool) {
    GanttCalendarTaskTool* bar = tool.get();
    tool->on(ToolEvent::TOOL_DOWN, this, [this, bar] { onToolDown(bar); });
    tool->on(GanttCalendarToolEvent::RESIZE_TOOL_DOWN, this,
             [this, bar](const std::string& side) { onResizeDown(bar, side); });
    tool->on(MouseEvent::ROLL_OVER, this, [this, bar] { showTooltip(bar); });
    tool->on(MouseEvent::ROLL_OUT, this, [this] { hideTooltip(); });
}

// Pressing, moving and linking

void GanttCalendarDragAndDrop::onToolDown(const Ref<GanttCalendarTaskTool>& tool) {
    // Clears what an earlier press may have left, such as one whose release never arrived.
    endGesture();
    _targetTool = tool;
    _pressedTask = tool->task();
    _downPoint = {pointerContentX(), mouseY()};
    _downTime = Clock::now();
    // Kept in view coordinates, since the ghost's threshold is about the pointer's own travel;
    // content x in _downPoint also changes when the content scrolls.
    _downOffset = mouseX();
    // Without tracking neither a ghost nor a line can arise, so the release of a folder, or of a
    // bar that may not be edited, ends as a click or a long press.
    if (!tool->task()->isFolder && _style->allowEdit)
        on(DisplayEvent::ENTER_FRAME, this, &GanttCalendarDragAndDrop::track);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &GanttCalendarDragAndDrop::onRelease);
}

void GanttCalendarDragAndDrop::stopTracking() {
    off(DisplayEvent::ENTER_FRAME, this);
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
}

Ref<GanttCalendarTaskTool> GanttCalendarDragAndDrop::linkTargetUnderPointer() const {
    for (const auto& tool : _tools)
        if (tool->isOvered() && tool != _targetTool && !tool->task()->isFolder)
            return tool;
    return nullptr;
}

void GanttCalendarDragAndDrop::track() {
    if (!_targetTool)
        return;
    // A milestone can be moved but not dragged into a link, though it can still be the target of
    // one.
    if (_targetTool->task()->isMileStone)
        return moveStep();
    if (!_isDrawingLine) {
        if (!linkTargetUnderPointer())
            return moveStep();
        // Once begun, a line stays a line until the release, even when the pointer leaves the
        // target again. The ghost has to go, because onRelease looks for it before the line.
        _isDrawingLine = true;
        dropGhost();
    }
    _toolsContainer->graphics().clear().lineStyle(3, AppColors::ACCENT);
    // The start is kept as content x, so adding the current offset keeps it on the pressed spot
    // while the content scrolls.
    _toolsContainer->graphics().moveTo(_downPoint.x + offset(), _downPoint.y).lineTo(mouseX(), mouseY());
    edgeScroll();
}

void GanttCalendarDragAndDrop::moveStep() {
    if (!_fakeTool) {
        // A press that wavers by 24 pixels is still a click; at 25 the ghost appears and the
        // release becomes a move.
        if (std::abs(mouseX() - _downOffset) < GHOST_THRESHOLD)
            return;
        const auto element = _toolsContainer->getElementByDisplayObject(_targetTool);
        _fakeTool = make<GanttCalendarTaskTool>(_targetTool->task(), _style);
        // The ghost lies under the pointer, so it takes no mouse events that the bars beneath it
        // need in order to become link targets.
        _fakeTool->setMouseEnabled(false);
        _fakeTool->setMouseChildren(false);
        _fakeTool->setAlpha(GHOST_ALPHA);
        _fakeTool->setWidth(_targetTool->width());
        _fakeTool->setHeight(_targetTool->height());
        // The ghost is a child of the timeline, not of the tools container, so the element's y is
        // converted.
        _fakeTool->setY(element->y + _toolsContainer->y() + TOP_PANEL_HEIGHT);
        addChild(_fakeTool);
    } else {
        edgeScroll();
    }
    placeGhost();
}

void GanttCalendarDragAndDrop::placeGhost() {
    // The ghost only shows where the bar would go, inside the view; the move itself is measured on the content, so a
    // bar that begins off the view is not pulled to its edge.
    const double x = xOf(movedSpan().start) + offset();
    // The inner max keeps the upper bound from falling below 0 when the ghost is wider than the
    // view, as std::clamp requires ordered bounds.
    _fakeTool->setX(std::clamp(x, 0.0, std::max(0.0, _width - _fakeTool->width())));
}

GanttCalendarDragAndDrop::Span GanttCalendarDragAndDrop::movedSpan() const {
    const GanttTaskItemVO& item = *_targetTool->task();
    // Measured on the content, so scrolled distance counts too: with 20 days on 2000 pixels, 130
    // pixels are 1.3 days. Under 6-hour cells that is 5.2 cells, rounded to 5, or 30 hours; under
    // day cells it is 1 day.
    const double travel = pointerContentX() - _downPoint.x;
    const double shift = travel * (_showDateTo - _showDateFrom) / contentWidth();
    // A pixel lasts minutes or hours, so the shift goes by whole cells of the lower header, or by whole days where
    // those are longer: the item keeps its time of day and stays on the dates that the table shows.
    const double cell = GanttCalendarZoomUtil::getZoomSizeDownPanel(type(), item.startDate());
    // A cell of 0 means that the type has no known lower unit; it must not become a divisor, so
    // such a type moves by days.
    if (cell > 0 && cell < MS_PER_DAY) {
        const double snapped = std::round(shift / cell) * cell;
        return {item.startDate() + snapped, item.endDate() + snapped};
    }
    const int days = static_cast<int>(std::lround(shift / MS_PER_DAY));
    return {Date(item.startDate()).plusDays(days).time(), Date(item.endDate()).plusDays(days).time()};
}

void GanttCalendarDragAndDrop::dropGhost() {
    if (_fakeTool)
        std::exchange(_fakeTool, nullptr)->removeFromParent();
}

void GanttCalendarDragAndDrop::onRelease() {
    stopTracking();
    // If the chart has no bar for the pressed item at this moment, the release only cleans up.
    if (_targetTool && _fakeTool)
        finishMove();
    else if (_targetTool && _isDrawingLine)
        finishLink();
    else if (_targetTool)
        finishClick();
    endGesture();
}

void GanttCalendarDragAndDrop::finishMove() {
    // Held locally, since a listener of the event below may have the bars remade and _targetTool
    // replaced.
    const auto item = _targetTool->task();
    const Span moved = movedSpan();
    dropGhost();
    // A shift that rounds to nothing leaves the dates alone and sends no change event.
    if (moved.start == item->startDate() && moved.end == item->endDate())
        return updateTools();
    item->setStartDate(moved.start);
    item->setEndDate(moved.end);
    dispatchEvent(GanttCalendarToolEvent::TOOL_CHANGE, item);
    updateTools();
}

void GanttCalendarDragAndDrop::finishClick() {
    const auto item = _targetTool->task();
    if (Clock::now() - _downTime > CLICK_PAUSE) {
        dispatchEvent(GanttEvent::TASK_LONG_PRESS, item);
        return;
    }
    // An alarm still set means that a click came less than CLICK_PAUSE ago. Cancelling it drops
    // that click's own events, so listeners hear of the double click alone.
    if (Clock::isAlarmSet(_doubleClickTimeout)) {
        Clock::cancelAlarm(std::exchange(_doubleClickTimeout, 0));
        dispatchEvent(GanttEvent::TASK_DOUBLE_CLICK, item);
        return;
    }
    // A single click is announced only after the pause, once no second one can turn it into a
    // double click.
    _doubleClickTimeout = Clock::setAlarm(CLICK_PAUSE, {this, [this, item] {
                                                            _doubleClickTimeout = 0;
                                                            setSelectedTaskLine(item);
                                                            dispatchEvent(GanttEvent::SELECT_TASK_LINE, item);
                                                            dispatchEvent(GanttEvent::TASK_CLICK, item);
                                                        }});
}

void GanttCalendarDragAndDrop::finishLink() {
    _toolsContainer->graphics().clear();
    const auto target = linkTargetUnderPointer();
    const auto from = _targetTool->task();
    if (!target)
        return;
    const double id = target->task()->id();
    if (id == 0 || std::find(from->linkedTo.begin(), from->linkedTo.end(), id) != from->linkedTo.end())
        return;
    // The link is stored on the pressed item: dragging item 3 onto item 7 puts 7 into item 3's
    // list. An id already there was turned away above, so the list gets no duplicates here.
    from->linkedTo.push_back(id);
    recreateLinks();
    dispatchEvent(GanttCalendarToolEvent::TOOL_LINKED, GanttLink{from, target->task()});
}

// Resizing

void GanttCalendarDragAndDrop::onResizeDown(const Ref<GanttCalendarTaskTool>& tool, const std::string& side) {
    if (!_style->allowEdit || tool->mode() == "mode_delete")
        return;
    endGesture();
    _targetTool = tool;
    _pressedTask = tool->task();
    _isResizing = true;
    _resizeType = side;
    _fakeObject = _toolsContainer->getElementByDisplayObject(tool);
    on(DisplayEvent::ENTER_FRAME, this, &GanttCalendarDragAndDrop::resizeStep);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &GanttCalendarDragAndDrop::onResizeRelease);
}

void GanttCalendarDragAndDrop::resizeStep() {
    if (!_fakeObject || !_targetTool || mouseX() < 0 || mouseX() > _width)
        return;
    const auto item = _targetTool->task();
    const double pointer = pointerContentX();
    // Only the dragged edge changes: the other keeps its exact time.
    if (_resizeType == "start") {
        // The start follows only while the pointer is left of the bar's right edge, and it cannot
        // pass the end.
        if (pointer < _fakeObject->x + _targetTool->width())
            item->setStartDate(std::min(timeAt(pointer), item->endDate()));
    } else {
        // The end stays at least one pixel's time after the start: 14.4 minutes when 20 days fill
        // 2000 pixels.
        const double onePixel = (_showDateTo - _showDateFrom) / contentWidth();
        item->setEndDate(std::max(timeAt(pointer), item->startDate() + onePixel));
    }
    _fakeObject->x = xOf(item->startDate());
    _targetTool->setWidth(std::max(1.0, widthOf(item->startDate(), item->endDate())));
    _toolsContainer->updateElement(_fakeObject);
    dispatchEvent(GanttCalendarToolEvent::TOOL_CHANGING, item);
    edgeScroll();
}

void GanttCalendarDragAndDrop::onResizeRelease() {
    // endGesture clears _targetTool, so the bar is held for the steps after it.
    const Ref<GanttCalendarTaskTool> tool = _targetTool;
    endGesture();
    if (!tool)
        return;
    tool->update();
    dispatchEvent(GanttCalendarToolEvent::TOOL_CHANGE, tool->task());
    updateTools();
}

void GanttCalendarDragAndDrop::edgeScroll() {
    // Called on each frame of a drag, so scrolling goes on while the pointer rests near an edge.
    // In a view narrower than two zones, the left one wins.
    if (mouseX() <= EDGE_ZONE)
        _hScrollBar->moveTarget(EDGE_STEP);
    else if (mouseX() + EDGE_ZONE >= _width)
        _hScrollBar->moveTarget(-EDGE_STEP);
}

// The tooltip

void GanttCalendarDragAndDrop::showTooltip(const Ref<GanttCalendarTaskTool>& tool) {
    if (tooltipWindow) {
        _tooltipTool = tool;
        placeTooltip();
        addChild(tooltipWindow);
        tool->on(MouseEvent::MOUSE_MOVE, this, &GanttCalendarDragAndDrop::placeTooltip);
    }
    dispatchEvent(GanttEvent::TOOL_MOUSE_OVER, tool);
}

void GanttCalendarDragAndDrop::placeTooltip() {
    double x = mouseX() + TOOLTIP_GAP;
    double y = mouseY() + TOOLTIP_GAP;
    // Flips the window to the pointer's other side: with the pointer at 390, a window 100 wide and
    // a view of 400, x goes from 395 to 285, which ends 5 pixels before the pointer.
    if (x + tooltipWindow->width() > _width)
        x -= tooltipWindow->width() + 2 * TOOLTIP_GAP;
    if (y + tooltipWindow->height() > _height)
        y -= tooltipWindow->height() + 2 * TOOLTIP_GAP;
    // The timeline clips what it holds: on a narrow timeline, with room on neither side of the pointer, the window
    // keeps to the left and top edges rather than losing the start of its lines.
    tooltipWindow->setPosition(std::max(0.0, x), std::max(0.0, y));
}

void GanttCalendarDragAndDrop::hideTooltip() {
    if (_tooltipTool)
        std::exchange(_tooltipTool, nullptr)->off(MouseEvent::MOUSE_MOVE, this);
    if (tooltipWindow)
        tooltipWindow->removeFromParent();
}

} // namespace qb
