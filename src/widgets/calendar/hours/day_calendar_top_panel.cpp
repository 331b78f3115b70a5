/*
 * Paints the weekday's name centred on a gradient, whose colour depends on whether the shown day
 * is the current one.
 */
#include "widgets/calendar/hours/day_calendar_top_panel.h"

#include "model/time/date_utils.h"
#include "widgets/calendar/common/basic_cell.h"
#include "widgets/calendar/common/calendar_text.h"

namespace qb {

DayCalendarTopPanel::DayCalendarTopPanel(Date showDate, const TextFormat& format)
    : _showDate(showDate), _title(addChild(makeCalendarLabel(DateUtils::getWeekDayNameFull(showDate.day()), format))) {
    _title->setTextShadow(true);
}

void DayCalendarTopPanel::setCurrentDate(Date now) {
    const bool isCurrentDay = now.sameDay(_showDate);
    // The new flag is stored before draw() reads it. Repeated calls within the same day change
    // nothing and cost no redraw.
    if (std::exchange(_isCurrentDay, isCurrentDay) != isCurrentDay)
        draw();
}

void DayCalendarTopPanel::draw() {
    const Rect area{0, 0, _width + 1, _height};
    const Color color = _isCurrentDay ? BasicCell::COLOR_TODAY : BasicCell::COLOR_LINE_BRIGHT;
    graphics().clear().beginGradientFill(Gradient::vertical(area, {{color, 0.4, 0}, {color, 1, 160}})).drawRect(area);
    _title->setPosition((_width - _title->width()) / 2, (_height - _title->height()) / 2);
}

} // namespace qb
