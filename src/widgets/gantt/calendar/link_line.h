#pragma once

#include "platform/display/shape.h"
#include "ui/core/app_colors.h"

namespace qb {

class GanttCalendarTaskTool;

/// The line from the right end of one bar to the bar that it leads to. It is placed at the top left of what it draws,
/// so that its holder can tell when it is in view.
class LinkLine : public Shape {
public:
    static constexpr Color COLOR = AppColors::ACCENT;

    LinkLine(Ref<GanttCalendarTaskTool> linkFrom, Ref<GanttCalendarTaskTool> linkTo);

    /// Draws from (`fromX`, `fromY`) to (`targetX`, `targetY`), in content coordinates.
    void update(double fromX, double fromY, double targetWidth);
    void kill();

    Ref<GanttCalendarTaskTool> linkFrom;
    Ref<GanttCalendarTaskTool> linkTo;
    int targetX = 0;
    int targetY = 0;
    /// The content position of the drawing's top left corner.
    Point origin;
};

} // namespace qb
