/*
 * Finds day boundaries and maps times onto the days of a range, in local time, where a day can
 * last 23 or 25 hours.
 */
#include "widgets/calendar/common/days.h"

#include "base/numbers.h"

namespace qb {

Date lastMomentOfDay(Date date) {
    return date.setTimeOfDay(23, 59, 59, 999);
}

Date sundayOf(Date date) {
    return date.plusDays(-date.day()).startOfDay();
}

int calendarDaysBetween(Date from, Date to) {
    // Rounding absorbs a clock change: 23 or 25 hours make 0.96 or 1.04 days, and both give 1.
    return toInt(roundHalfUp((to.startOfDay().time() - from.startOfDay().time()) / MS_PER_DAY));
}

Date onDayOf(Date day, Date time) {
    return day.setTimeOfDay(time.hours(), time.minutes(), time.seconds(), time.milliseconds());
}

Date atMinuteOf(Date day, Date time) {
    return day.setTimeOfDay(time.hours(), time.minutes());
}

// The end is computed from the start, so _start must stay declared before _end.
DayRange::DayRange(Date firstDay, int count) : _start(firstDay.startOfDay()), _end(day(count)), _count(count) {}

DayRange::Span DayRange::spanOf(Date start, Date end) const {
    const int first = std::clamp(calendarDaysBetween(_start, start), 0, _count - 1);
    // Taking 1 ms off the end keeps Monday 22:00 to midnight on Monday alone. The count must be at
    // least 1, or the bounds of the clamp would cross.
    return {first, std::clamp(calendarDaysBetween(_start, end.plus(-1)), first, _count - 1)};
}

} // namespace qb
