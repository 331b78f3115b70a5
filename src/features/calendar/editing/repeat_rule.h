#pragma once

#include "base/date.h"

#include <array>
#include <string>

namespace qb {

/// How a series repeats, as the recurrence dialog sets it and the master record stores it.
struct RepeatRule {
    static constexpr const char* TYPE_EVERY_DAY = "every_day";
    static constexpr const char* TYPE_EVERY_WEEK = "every_week";
    static constexpr const char* TYPE_EVERY_MONTH = "every_month";
    static constexpr const char* TYPE_EVERY_YEAR = "every_year";

    static constexpr const char* END_NEVER = "never";
    static constexpr const char* END_TIMES = "times";
    static constexpr const char* END_DATE = "date";

    static constexpr int BY_DAY_OF_MONTH = 1;
    static constexpr int BY_DAY_OF_WEEK = 2;

    std::string type = TYPE_EVERY_DAY;
    int interval = 1;
    /// The first occurrence's day and time of day.
    Date start;
    /// For "never" and "date", the moment before which each step begins.
    Date end;
    std::string endType = END_NEVER;
    /// For "times", the number of steps.
    int endTimes = 1;
    /// Monday first. With none set, Monday counts.
    std::array<bool, 7> weekDays{};
    int monthRepeatBy = BY_DAY_OF_MONTH;

    /// A kind other than the four reads as daily.
    static std::string knownType(const std::string& type);
    /// The Monday-first index of a date's weekday.
    static int weekDayIndex(const Date& date);
};

} // namespace qb
