#pragma once

#include "base/date.h"

/// Arithmetic on local calendar days, which are not all 24 hours long.
namespace qb {

inline constexpr int DAYS_IN_WEEK = 7;

/// 23:59:59.999.
Date lastMomentOfDay(Date date);
/// Midnight of the Sunday on or before the date.
Date sundayOf(Date date);
/// How many midnights lie between the two; negative when `to` is the earlier.
int calendarDaysBetween(Date from, Date to);
/// The day of the first date at the time of day of the second.
Date onDayOf(Date day, Date time);
/// The same, to the whole minute.
Date atMinuteOf(Date day, Date time);

/// A run of whole days.
class DayRange {
public:
    /// Days of the range, counted from 0, both included.
    struct Span {
        int first = 0;
        int last = 0;

        int count() const { return last - first + 1; }
    };

    DayRange(Date firstDay, int count);

    int count() const { return _count; }
    /// Midnight of that day.
    Date day(int index) const { return _start.plusDays(index); }
    /// What ends at midnight does not reach into the day that begins then.
    bool overlaps(Date start, Date end) const { return start < _end && (end > _start || start >= _start); }
    /// The days that something covers, given that it overlaps.
    Span spanOf(Date start, Date end) const;

private:
    Date _start;
    Date _end;
    int _count;
};

} // namespace qb
