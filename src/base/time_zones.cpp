#include "base/time_zones.h"

#include "base/date.h"
#include "base/text.h"

#include <cstdlib>
#include <tuple>

namespace qb {
namespace {

enum Month { JANUARY = 0, MARCH = 2, APRIL = 3, JULY = 6, SEPTEMBER = 8, OCTOBER = 9, NOVEMBER = 10 };
constexpr int LAST = -1;
constexpr int DAYS_PER_WEEK = 7;
constexpr int MINUTES_PER_HOUR = 60;

struct Sunday {
    Month month;
    /// Counted from 1, or `LAST`.
    int ordinal;
};

/// Daylight saving begins on the day after `start` and lasts through `end`, or through the day before it.
struct DaylightRule {
    Sunday start;
    Sunday end;
    bool includesEnd = true;
};

constexpr DaylightRule EUROPEAN{{MARCH, LAST}, {OCTOBER, LAST}};
constexpr DaylightRule NORTH_AMERICAN{{MARCH, 2}, {NOVEMBER, 1}, false};
constexpr DaylightRule MEXICAN{{APRIL, 1}, {OCTOBER, LAST}};

/// The first row whose text begins the zone's value applies; a zone without a row follows the European rule.
constexpr std::pair<std::string_view, DaylightRule> RULES[] = {
    {"America/Godthab", EUROPEAN},
    {"America/Cancun", MEXICAN},
    {"America/Mexico_City", MEXICAN},
    {"America/", NORTH_AMERICAN},
    {"Asia/Tehran", {{MARCH, 3}, {SEPTEMBER, 3}}},
    {"Asia/Ulaanbaatar", {{APRIL, LAST}, {SEPTEMBER, LAST}}},
    {"Africa/Windhoek", {{SEPTEMBER, 1}, {APRIL, 1}}},
    {"Pacific/", {{SEPTEMBER, LAST}, {APRIL, 1}}},
    {"Australia/", {{OCTOBER, 1}, {APRIL, 1}}},
};

const DaylightRule& ruleOf(std::string_view zone) {
    for (const auto& [prefix, rule] : RULES)
        if (zone.starts_with(prefix))
            return rule;
    return EUROPEAN;
}

Date dayOf(Sunday sunday, int year) {
    if (sunday.ordinal == LAST)
        return dayOf({static_cast<Month>(sunday.month + 1), 1}, year).plus(-MS_PER_WEEK);
    const int firstSunday = 1 + (DAYS_PER_WEEK - Date::utc(year, sunday.month).dayUTC()) % DAYS_PER_WEEK;
    return Date::utc(year, sunday.month, firstSunday + (sunday.ordinal - 1) * DAYS_PER_WEEK);
}

/// `standardTime`, read in UTC, is the zone's wall time without daylight saving.
bool checkForDaylightSavings(const DaylightRule& rule, Date standardTime) {
    const int year = standardTime.fullYearUTC();
    const bool hasBegun = standardTime >= dayOf(rule.start, year).plus(MS_PER_DAY);
    const bool hasEnded = standardTime >= dayOf(rule.end, year).plus(rule.includesEnd ? MS_PER_DAY : 0);
    const bool spansNewYear = rule.start.month > rule.end.month;
    return spansNewYear ? hasBegun || !hasEnded : hasBegun && !hasEnded;
}

template <class Test> const TimeZoneOption* firstOption(Test test) {
    for (const TimeZoneOption& option : TimeZones::listZones())
        if (test(option))
            return &option;
    return nullptr;
}

const TimeZoneOption* optionOf(std::string_view zone) {
    return firstOption([zone](const TimeZoneOption& option) { return option.value == zone; });
}

/// The device's offset east of UTC without daylight saving, and whether it keeps daylight saving at all.
struct DeviceZone {
    int standardMinutesEast;
    bool observesDaylight;
};

DeviceZone deviceZone() {
    // Daylight saving moves a clock east, and in no hemisphere covers both of these months.
    const int year = Date::now().fullYear();
    const int januaryWest = Date::local(year, JANUARY).timezoneOffset();
    const int julyWest = Date::local(year, JULY).timezoneOffset();
    return {-std::max(januaryWest, julyWest), januaryWest != julyWest};
}

} // namespace

std::string TimeZoneOption::label() const {
    if (minutesEast == 0)
        return concat("(GMT) ", place);
    const int minutes = std::abs(minutesEast);
    return concat("(GMT", minutesEast < 0 ? "-" : "+", zeroPadded(minutes / MINUTES_PER_HOUR), ":",
                  zeroPadded(minutes % MINUTES_PER_HOUR), ") ", place);
}

double TimeZones::getTimezoneOffset(std::string_view zone) {
    const TimeZoneOption* option = optionOf(zone);
    return option ? option->minutesEast * MS_PER_MINUTE : 0;
}

double TimeZones::daylightTimeOffset(std::string_view zone, double utcTime) {
    const TimeZoneOption* option = optionOf(zone);
    if (!option || !option->useDaylightTime)
        return 0;
    const Date standardTime(utcTime + option->minutesEast * MS_PER_MINUTE);
    return checkForDaylightSavings(ruleOf(zone), standardTime) ? DAYLIGHT_SAVING_OFFSET : 0;
}

// The options of the device's standard offset come first, and where no option has that offset (+03:30, +14:00),
// those of the nearest one: an account left on the default zone would bring the first-start guides back at every
// sign-in. Among them, the one whose clock keeps daylight saving as the device's does comes first, even before the
// option that stands for the offset; a value keeps the daylight rule of its first option.
std::string TimeZones::getTimezoneValue() {
    const DeviceZone device = deviceZone();
    const auto rank = [&](const TimeZoneOption& option) {
        const bool agrees = optionOf(option.value)->useDaylightTime == device.observesDaylight;
        return std::tuple(-std::abs(option.minutesEast - device.standardMinutesEast), agrees, option.defaultValue);
    };
    const TimeZoneOption* guess = nullptr;
    for (const TimeZoneOption& option : listZones())
        if (!guess || rank(option) > rank(*guess))
            guess = &option;
    return guess ? std::string(guess->value) : "";
}

} // namespace qb
