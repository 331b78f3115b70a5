/*
 * Paints the striped background of one timeline block, going on with the stripes from the row
 * number it was given.
 */
#include "widgets/gantt/calendar/gantt_calendar_cell.h"

#include "widgets/gantt/vo/gantt_style_item_vo.h"

#include <cmath>

namespace qb {

GanttCalendarCell::GanttCalendarCell(double startDate, double endDate, int firstRow)
    : NoScaleSprite(625, GanttStyleItemVO::CELL_HEIGHT), startDate(startDate), endDate(endDate), _firstRow(firstRow) {
    setMouseChildren(false);
}

void GanttCalendarCell::update() {
    constexpr double ROW = GanttStyleItemVO::CELL_HEIGHT;
    auto& pen = graphics().clear();
    const int rows = static_cast<int>(std::ceil(_height / ROW));
    for (int index = 0; index < rows; ++index) {
        const double top = index * ROW;
        pen.lineStyle(1, LINE).beginFill((_firstRow + index) % 2 == 0 ? EVEN_ROW : ODD_ROW);
        // The row count was rounded up, so the last stripe is cut to the height that is left.
        pen.drawRect(0, top, _width, std::min(ROW, _height - top)).endFill();
    }
}

} // namespace qb
