#pragma once

#include "widgets/calendar/calendar_type.h"

#include <string>

namespace qb {

/// The key under which a calendar record keeps what was drawn over one shown period: "y2027m2" for a month (and the
/// agenda), "y2027m2w0d17" for a week, "y2027m2d17" for a day. It is read on the local calendar from the date that
/// the view was handed, so two days of one week give two keys; stored boards rely on that.
class CalendarPeriodKey {
public:
    CalendarPeriodKey() = delete;

    static std::string of(CalendarType type, double date);
};

} // namespace qb
