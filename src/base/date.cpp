/*
 * Converts between moments, held as milliseconds since 1970, and calendar fields in local time or
 * UTC. Getters go through `fieldsOf`, which shifts the moment by the zone's offset and splits it
 * as if it were UTC. Setters and factories go back through `dateOf`, which lets the C library
 * carry fields that are out of range and then, for local time, finds the matching UTC moment with
 * `localToUtc`. An invalid date is a not-a-number time, and setting a field leaves it invalid.
 */
#include "base/date.h"

#include "base/clock.h"
#include "base/pattern.h"
#include "base/text.h"

#include <ctime>

namespace qb {

namespace {

// A hundred million days of 86,400,000 ms, applied on both sides of 1970.
constexpr double LATEST_TIME = 8.64e15;

enum class Zone { LOCAL, UTC };

/// A reading of a calendar and a clock. Any field may lie outside its range, and then carries.
struct Fields {
    int year = 0;
    int month = 0;
    int date = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int ms = 0;
    // The weekday is only ever read out: `dateOf` ignores it, so callers that build `Fields` leave
    // it 0.
    int day = 0;
};

/// What the device's clock is ahead of UTC at that moment.
double offsetAt(double time) {
    // Rounding down matters before 1970: -1 ms belongs to second -1, where a plain cast would give
    // second 0.
    const auto seconds = static_cast<std::time_t>(std::floor(time / MS_PER_SECOND));
    std::tm local{};
    return localtime_r(&seconds, &local) ? static_cast<double>(local.tm_gmtoff) * MS_PER_SECOND : 0;
}

/// A wall time that occurs twice means its first occurrence; one that is skipped moves forward by the gap.
double localToUtc(double wall) {
    // The offset of the day before is tried first, which picks the first of two occurrences. Say
    // clocks go from UTC+1 to UTC+2 at 02:00. For 02:30, neither offset holds at the moment it
    // yields, so the earlier one is used: 01:30 UTC, which reads 03:30. For 12:00 that day, only
    // the later offset fits, giving 10:00 UTC.
    const double before = offsetAt(wall - MS_PER_DAY);
    if (offsetAt(wall - before) == before)
        return wall - before;
    const double after = offsetAt(wall + MS_PER_DAY);
    return wall - (offsetAt(wall - after) == after ? after : before);
}

Fields fieldsOf(const Date& date, Zone zone) {
    if (!date.valid())
        return {};
    const double wall = std::floor(date.time()) + (zone == Zone::LOCAL ? offsetAt(date.time()) : 0);
    // Rounding down keeps the milliseconds between 0 and 999 before 1970 too: -1 ms gives second
    // -1 and 999 ms.
    const double whole = std::floor(wall / MS_PER_SECOND);
    const auto seconds = static_cast<std::time_t>(whole);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    const int ms = static_cast<int>(wall - whole * MS_PER_SECOND);
    return {tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms, tm.tm_wday};
}

Date dateOf(const Fields& fields, Zone zone) {
    std::tm tm{};
    // Subtracted as a double, so that a year near the lowest `int` cannot overflow.
    tm.tm_year = toInt(fields.year - 1900.0);
    tm.tm_mon = fields.month;
    tm.tm_mday = fields.date;
    tm.tm_hour = fields.hours;
    tm.tm_min = fields.minutes;
    tm.tm_sec = fields.seconds;
    // `timegm` carries the other fields, and milliseconds are added afterwards, so they carry as
    // well: 1000 ms is the next second.
    const Date wall(static_cast<double>(timegm(&tm)) * MS_PER_SECOND + fields.ms);
    return zone == Zone::LOCAL && wall.valid() ? Date(localToUtc(wall.time())) : wall;
}

Date& setField(Date& date, Zone zone, int Fields::*field, int value) {
    Fields fields = fieldsOf(date, zone);
    // An unchanged field must not rebuild the moment: that would drop fractions of a millisecond,
    // and move the second pass of a repeated hour back to the first.
    if (!date.valid() || fields.*field == value)
        return date;
    fields.*field = value;
    return date = dateOf(fields, zone);
}

// Replaces the four clock fields in one conversion, so no half-changed time is ever interpreted.
// Hour 24 carries to midnight of the next day.
Date& setClock(Date& date, Zone zone, int hours, int minutes, int seconds, int ms) {
    const Fields day = fieldsOf(date, zone);
    if (date.valid())
        date = dateOf({day.year, day.month, day.date, hours, minutes, seconds, ms}, zone);
    return date;
}

Date parseIn(std::string_view text, Zone zone) {
    // Groups 1 to 3 are the date, 4 to 7 the optional time with its fraction, 8 a zone name, and 9
    // to 11 the sign, hours and minutes of an offset.
    static const Pattern form(R"(^\s*(\d{4})[-/](\d\d?)[-/](\d\d?)(?:[T ](\d\d?):(\d\d?)(?::(\d\d?)(\.\d+)?)?)?)"
                              R"(\s*(Z|UTC|GMT)?(?:([+-])(\d\d):?(\d\d))?\s*$)");
    const auto match = form.find(text);
    if (!match)
        return {};
    const auto number = [&](std::size_t group) { return toInt(toNumber((*match)[group])); };
    // The fraction is captured with its point, so ".250" becomes 250; ".9996" rounds to 1000 and
    // carries into the next second.
    const int ms = toInt(roundHalfUp(toNumber((*match)[7]) * MS_PER_SECOND));
    const Fields fields{number(1), number(2) - 1, number(3), number(4), number(5), number(6), ms};
    // The day is checked against 31 whatever the month, so "2024-02-30" carries to 1 March.
    if (fields.month < 0 || fields.month > 11 || fields.date < 1 || fields.date > 31)
        return {};
    if ((*match)[8].empty() && (*match)[9].empty())
        return dateOf(fields, zone);
    // The fields are read as UTC and the offset is then taken off: 09:30+02:00 is 07:30 UTC.
    const double offset = number(10) * MS_PER_HOUR + number(11) * MS_PER_MINUTE;
    return dateOf(fields, Zone::UTC).plus((*match)[9] == "-" ? offset : -offset);
}

} // namespace

Date::Date() : _time(NOT_A_NUMBER) {}

// Infinity and not-a-number fail the comparison too, so every time outside the range ends up as
// the one invalid value.
Date::Date(double millisecondsSince1970)
    : _time(std::abs(millisecondsSince1970) <= LATEST_TIME ? millisecondsSince1970 : NOT_A_NUMBER) {}

Date Date::now() {
    return Date(Clock::now());
}

Date Date::local(int year, int month, int date, int hours, int minutes, int seconds, int ms) {
    return dateOf({year, month, date, hours, minutes, seconds, ms}, Zone::LOCAL);
}

Date Date::utc(int year, int month, int date, int hours, int minutes, int seconds, int ms) {
    return dateOf({year, month, date, hours, minutes, seconds, ms}, Zone::UTC);
}

Date Date::parse(std::string_view text) {
    return parseIn(text, Zone::LOCAL);
}

Date Date::parseUTC(std::string_view text) {
    return parseIn(text, Zone::UTC);
}

int Date::daysInMonth(int year, int month) {
    // Day 0 of the next month is the last day of this one: for 2024 and month 1, 0 March is 29
    // February. December carries into the next year.
    return utc(year, month + 1, 0).dateUTC();
}

Date& Date::setTime(double millisecondsSince1970) {
    return *this = Date(millisecondsSince1970);
}

int Date::timezoneOffset() const {
    return valid() ? toInt(-offsetAt(_time) / MS_PER_MINUTE) : 0;
}

int Date::fullYear() const {
    return fieldsOf(*this, Zone::LOCAL).year;
}

int Date::month() const {
    return fieldsOf(*this, Zone::LOCAL).month;
}

int Date::date() const {
    return fieldsOf(*this, Zone::LOCAL).date;
}

int Date::day() const {
    return fieldsOf(*this, Zone::LOCAL).day;
}

int Date::hours() const {
    return fieldsOf(*this, Zone::LOCAL).hours;
}

int Date::minutes() const {
    return fieldsOf(*this, Zone::LOCAL).minutes;
}

int Date::seconds() const {
    return fieldsOf(*this, Zone::LOCAL).seconds;
}

int Date::milliseconds() const {
    return fieldsOf(*this, Zone::LOCAL).ms;
}

int Date::fullYearUTC() const {
    return fieldsOf(*this, Zone::UTC).year;
}

int Date::monthUTC() const {
    return fieldsOf(*this, Zone::UTC).month;
}

int Date::dateUTC() const {
    return fieldsOf(*this, Zone::UTC).date;
}

int Date::dayUTC() const {
    return fieldsOf(*this, Zone::UTC).day;
}

int Date::hoursUTC() const {
    return fieldsOf(*this, Zone::UTC).hours;
}

int Date::minutesUTC() const {
    return fieldsOf(*this, Zone::UTC).minutes;
}

int Date::secondsUTC() const {
    return fieldsOf(*this, Zone::UTC).seconds;
}

Date& Date::setFullYear(int year) {
    return setField(*this, Zone::LOCAL, &Fields::year, year);
}

// The day of the month is kept and may carry, so the order of setters matters: from 31 January,
// `setMonth(1)` then `setDate(10)` ends in March, the reverse order on 10 February.
Date& Date::setMonth(int month) {
    return setField(*this, Zone::LOCAL, &Fields::month, month);
}

Date& Date::setDate(int date) {
    return setField(*this, Zone::LOCAL, &Fields::date, date);
}

Date& Date::setHours(int hours) {
    return setField(*this, Zone::LOCAL, &Fields::hours, hours);
}

Date& Date::setMinutes(int minutes) {
    return setField(*this, Zone::LOCAL, &Fields::minutes, minutes);
}

Date& Date::setSeconds(int seconds) {
    return setField(*this, Zone::LOCAL, &Fields::seconds, seconds);
}

Date& Date::setMilliseconds(int ms) {
    return setField(*this, Zone::LOCAL, &Fields::ms, ms);
}

Date& Date::setTimeOfDay(int hours, int minutes, int seconds, int ms) {
    return setClock(*this, Zone::LOCAL, hours, minutes, seconds, ms);
}

Date& Date::setFullYearUTC(int year) {
    return setField(*this, Zone::UTC, &Fields::year, year);
}

Date& Date::setMonthUTC(int month) {
    return setField(*this, Zone::UTC, &Fields::month, month);
}

Date& Date::setDateUTC(int date) {
    return setField(*this, Zone::UTC, &Fields::date, date);
}

Date& Date::setHoursUTC(int hours) {
    return setField(*this, Zone::UTC, &Fields::hours, hours);
}

Date& Date::setMinutesUTC(int minutes) {
    return setField(*this, Zone::UTC, &Fields::minutes, minutes);
}

Date& Date::setTimeOfDayUTC(int hours, int minutes, int seconds, int ms) {
    return setClock(*this, Zone::UTC, hours, minutes, seconds, ms);
}

Date Date::plusDays(int days) const {
    // The setter works on a copy and carries: 30 April plus 5 days is day 35 of April, which is 5
    // May.
    return Date(*this).setDate(date() + days);
}

Date Date::plusMonths(int months) const {
    return Date(*this).setMonth(month() + months);
}

Date Date::startOfDay() const {
    // Where a clock change skips midnight, this gives the moment moved forward by the gap, such as
    // 01:00.
    return Date(*this).setTimeOfDay(0);
}

bool Date::sameDay(const Date& other) const {
    // Compares local days. Two invalid dates are not the same day, as not-a-number never equals
    // itself.
    return startOfDay() == other.startOfDay();
}

std::string Date::toUTCText() const {
    if (!valid())
        return {};
    // One reading serves all six fields; milliseconds are cut off, not rounded.
    const Fields fields = fieldsOf(*this, Zone::UTC);
    return concat(zeroPadded(fields.year, 4), "-", zeroPadded(fields.month + 1), "-", zeroPadded(fields.date), " ",
                  zeroPadded(fields.hours), ":", zeroPadded(fields.minutes), ":", zeroPadded(fields.seconds));
}

} // namespace qb
