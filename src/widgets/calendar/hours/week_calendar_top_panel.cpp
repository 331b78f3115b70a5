/*
 * Makes one cell for each day of the given range on construction and gives the cells their places
 * only in `draw`, as equal shares of the panel's width.
 */
#include "widgets/calendar/hours/week_calendar_top_panel.h"

#include "widgets/calendar/calendar_event.h"
#include "widgets/calendar/common/day_band_cell.h"
#include "widgets/calendar/common/days.h"

namespace qb {

WeekCalendarTopPanel::WeekCalendarTopPanel(const DayRange& week, const TextFormat& format) {
    for (int index = 0; index < week.count(); ++index) {
        const Date day = week.day(index);
        const auto cell = add<DayBandCell>(day, format);
        cell->setTextShadow(true);
        // `day` is captured by value, as the loop's own copy is gone when the press comes.
        cell->on(MouseEvent::MOUSE_DOWN, this, [this, day] { dispatchEvent(CalendarEvent::GOTO_DAY, day); });
        _cells.push_back(cell);
    }
}

void WeekCalendarTopPanel::setCurrentDate(Date now) {
    for (const auto& cell : _cells)
        cell->setToday(cell->date().sameDay(now));
}

// Needs a range of seven days, since `at` throws on a missing cell.
void WeekCalendarTopPanel::draw() {
    const double dayWidth = _width / DAYS_IN_WEEK;
    for (int index = 0; index < DAYS_IN_WEEK; ++index)
        _cells.at(index)->setBounds({index * dayWidth, 0, dayWidth, _height});
}

} // namespace qb
