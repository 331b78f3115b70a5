/*
 * Maps an unknown repeat kind to the daily one and shifts a Sunday-first weekday to Monday-first:
 * Sunday's 0 becomes 6, Monday's 1 becomes 0.
 */
#include "features/calendar/editing/repeat_rule.h"

namespace qb {

std::string RepeatRule::knownType(const std::string& type) {
    for (const char* known : {TYPE_EVERY_DAY, TYPE_EVERY_WEEK, TYPE_EVERY_MONTH, TYPE_EVERY_YEAR})
        if (type == known)
            return type;
    return TYPE_EVERY_DAY;
}

int RepeatRule::weekDayIndex(const Date& date) {
    constexpr int DAYS_PER_WEEK = 7;
    return (date.day() + DAYS_PER_WEEK - 1) % DAYS_PER_WEEK;
}

} // namespace qb
