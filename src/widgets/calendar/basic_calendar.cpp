/*
 * Keeps the items of a calendar view and runs the tool-tip window beside a hovered bar. A bar's
 * TOOL_OVER starts it; the window then follows the pointer until it leaves the bar, the bar leaves
 * the stage or the view is killed. One bar is followed at a time, through a weak reference that
 * doesn't keep a removed bar alive.
 */
#include "widgets/calendar/basic_calendar.h"

#include "base/lists.h"
#include "widgets/calendar/basic_calendar_tool.h"
#include "widgets/calendar/tool_event.h"

#include <algorithm>

namespace qb {

namespace {

constexpr double EDIT_MARGIN_TOP = 30;
constexpr double EDIT_MARGIN_BOTTOM = 10;
constexpr double TOOL_TIP_GAP = 5;

/// After the pointer, or before it where there is no room. The view is clipped: with room on neither side, the window
/// keeps to the near edge rather than losing the start of its lines.
double besidePointer(double pointer, double size, double room) {
    const double after = pointer + TOOL_TIP_GAP;
    // With a room of 100, a window of 50 at pointer 90 would end at 145, so it goes before, at 35.
    // A window of 90 at pointer 30 fits on neither side and starts at 0.
    return after + size > room ? std::max(0.0, pointer - TOOL_TIP_GAP - size) : after;
}

} // namespace

BasicCalendar::BasicCalendar(const CalendarSetup& setup)
    : CalendarSurface(setup.style, setup.mode), _currentDate(setup.currentDate), _showDate(setup.showDate),
      _tasks(setup.tasks), _tooltipWindow(setup.style->tooltipWindow) {}

void BasicCalendar::build() {
    CalendarSurface::build();
    // Without a window nothing subscribes, so showToolTip and placeToolTip can use it unchecked.
    if (_tooltipWindow)
        on(ToolEvent::TOOL_OVER, this, &BasicCalendar::showToolTip);
}

void BasicCalendar::setTasks(TaskItems tasks) {
    _tasks = std::move(tasks);
    recreateTasks();
}

void BasicCalendar::kill() {
    hideToolTip();
    CalendarSurface::kill();
}

Rect BasicCalendar::editArea() const {
    return {0, EDIT_MARGIN_TOP, _width, _height - EDIT_MARGIN_TOP - EDIT_MARGIN_BOTTOM};
}

TaskItems BasicCalendar::getValidTasks(const DayRange& days) const {
    return filtered(_tasks, [&](const auto& item) { return days.overlaps(item->startDate(), item->endDate()); });
}

void BasicCalendar::showToolTip(const Ref<BasicCalendarTool>& tool) {
    hideToolTip();
    _tooltipTool = tool;
    tool->on(MouseEvent::MOUSE_MOVE, this, &BasicCalendar::placeToolTip);
    tool->on(ToolEvent::TOOL_OUT, this, &BasicCalendar::hideToolTip);
    tool->on(DisplayEvent::REMOVED_FROM_STAGE, this, &BasicCalendar::hideToolTip);
    // Placed before it is added, so it doesn't appear first where the last bar left it.
    placeToolTip();
    addChild(_tooltipWindow);
}

void BasicCalendar::placeToolTip() {
    _tooltipWindow->setPosition(besidePointer(mouseX(), _tooltipWindow->width(), _width),
                                besidePointer(mouseY(), _tooltipWindow->height(), _height));
}

void BasicCalendar::hideToolTip() {
    if (const auto tool = std::exchange(_tooltipTool, nullptr).lock())
        tool->off(this);
    removeChild(_tooltipWindow);
}

} // namespace qb
