#include "features/calendar/board/calendar_period_key.h"

#include "base/date.h"
#include "base/text.h"

namespace qb {

std::string CalendarPeriodKey::of(CalendarType type, double date) {
    const Date shown(date);
    const std::string month = concat("y", std::to_string(shown.fullYear()), "m", std::to_string(shown.month()));
    const std::string day = concat("d", std::to_string(shown.date()));
    switch (type) {
    case CalendarType::WEEK:
        return concat(month, "w0", day);
    case CalendarType::DAY:
        return concat(month, day);
    default:
        return month;
    }
}

} // namespace qb
