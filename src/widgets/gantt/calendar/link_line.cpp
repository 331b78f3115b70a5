/*
 * Draws the bent line between two bars as one polyline in its own coordinates and records in
 * `origin` where it belongs. `targetX` and `targetY` must be set before `update`, which takes the
 * start as arguments but reads the end from them.
 */
#include "widgets/gantt/calendar/link_line.h"

#include "widgets/gantt/calendar/ui/gantt_calendar_task_tool.h"

#include <algorithm>

namespace qb {

LinkLine::LinkLine(Ref<GanttCalendarTaskTool> linkFrom, Ref<GanttCalendarTaskTool> linkTo)
    : linkFrom(std::move(linkFrom)), linkTo(std::move(linkTo)) {
    setMouseEnabled(false);
}

void LinkLine::update(double fromX, double fromY, double targetWidth) {
    const GanttTaskItemVO& source = *linkFrom->task();
    const GanttTaskItemVO& target = *linkTo->task();
    const int dx = static_cast<int>(targetX - fromX);
    const int dy = static_cast<int>(targetY - fromY);
    // The bend keeps 20 px before the target, or half way when dx is under 40: dx 100 bends at 80,
    // dx 30 at 15.
    const int turn = static_cast<int>(std::max(dx - 20.0, dx / 2.0));
    std::vector<Point> path;
    Color color = COLOR;
    if (!source.isMileStone) {
        path = {{0, 0}, {double(turn), 0}, {double(turn), double(dy)}, {dx + targetWidth / 2, double(dy)}};
    } else {
        color = source.borderColor;
        const bool within = dx <= 0 && -dx <= targetWidth;
        const double end = target.isFolder ? dy - 10 : dy;
        if (within)
            path = {{0, 0}, {0, dy - 5.0}};
        else
            path = {{0, 0}, {double(turn), 0}, {double(turn), end}, {dx + targetWidth / 2, end}};
    }
    double left = 0;
    double top = 0;
    for (const Point& point : path) {
        left = std::min(left, point.x);
        top = std::min(top, point.y);
    }
    // Moves the points to non-negative coordinates; `origin` adds the shift back.
    for (Point& point : path)
        point = {point.x - left, point.y - top};
    origin = {fromX + left, fromY + top};
    graphics().clear().lineStyle(2, color).drawPolyline(path);
}

void LinkLine::kill() {
    linkFrom = nullptr;
    linkTo = nullptr;
}

} // namespace qb
