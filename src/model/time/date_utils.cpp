/*
 * Keeps the service's time, shifts dates into an account's zone and turns them into text. A date
 * is shifted by changing its moment until its device-local fields show the other zone's wall time,
 * so the result is for display and no longer names the original moment. Shifting it a second time
 * would add the offsets twice. The style of the texts comes from the owned account, while the
 * selected account counts only in the functions that name it.
 */
#include "model/time/date_utils.h"

#include "base/clock.h"
#include "base/trace.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/selection.h"

namespace qb {
namespace {

constexpr std::string_view MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view WEEKDAYS[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::size_t SHORT_NAME_LENGTH = 3;
constexpr int NOON = 12;
constexpr int MINUTES_PER_HOUR = 60;
constexpr int DAYS_PER_WEEK = 7;

/// The service's time. It advances in whole steps, whose rhythm is that of the first setting.
class SteppedClock {
public:
    // Not-a-number doubles as the mark for unset, so the next `set` after it starts a new rhythm.
    bool isSet() const { return !std::isnan(_timeAtStart); }
    double time() const { return _timeAtStart + wholeSteps(); }
    void set(double time) {
        if (!isSet())
            _startedAt = Clock::elapsed();
        // Takes off the steps already passed, because `time` adds them again. When set 45 seconds
        // after the start, 40 seconds come off, and `time` gives exactly the new value until the
        // third step at 60 seconds.
        _timeAtStart = time - wholeSteps();
    }

private:
    static constexpr double STEP = 20 * MS_PER_SECOND;

    // Rounding to whole milliseconds first lets 19999.6 count as the full step of 20000 instead of
    // falling back to 0.
    double wholeSteps() const { return std::floor(std::round(Clock::elapsed() - _startedAt) / STEP) * STEP; }

    double _timeAtStart = NOT_A_NUMBER;
    double _startedAt = 0;
};

SteppedClock serviceClock;

std::string nameAt(std::span<const std::string_view> names, int index) {
    return index >= 0 && index < std::ssize(names) ? std::string(names[index]) : "";
}

std::string timeSuffix(Date date, bool withTime, std::string_view separator) {
    return withTime ? concat(separator, DateUtils::toTimeString(date)) : "";
}

std::string durationPiece(double count, std::string_view unit) {
    const double whole = std::floor(count);
    return whole >= 1 ? concat(whole, " ", unit, whole == 1 ? " " : "s ") : "";
}

double zoneOffsetOf(const Ref<Account>& account) {
    return account ? TimeZones::getTimezoneOffset(account->timezone) : 0;
}

double daylightOffsetOf(const Ref<Account>& account, double utcTime) {
    return account ? TimeZones::daylightTimeOffset(account->timezone, utcTime) : 0;
}

/// The date whose local fields are the UTC fields of `date`, and the reverse.
Date utcReadingAsLocal(Date date) {
    return Date::local(date.fullYearUTC(), date.monthUTC(), date.dateUTC(), date.hoursUTC(), date.minutesUTC(),
                       date.secondsUTC(), date.milliseconds());
}

Date localReadingAsUTC(Date date) {
    // On a device two hours ahead of UTC the offset is -120 minutes, so 14:00 local, which is
    // 12:00 UTC, moves two hours on and becomes 14:00 UTC.
    return date.plus(-date.timezoneOffset() * MS_PER_MINUTE);
}

/// The account's wall time at the moment, as a date whose local reading shows it. Daylight saving is that of the
/// moment, so that a date of another season keeps its own hour.
Date wallTimeOf(const Ref<Account>& account, Date moment) {
    // With a zone one hour ahead and one hour of daylight saving, 12:00 UTC moves to 14:00 UTC,
    // which is then read as 14:00 local. Without an account both offsets are 0 and the date shows
    // UTC.
    return utcReadingAsLocal(moment.plus(zoneOffsetOf(account) + daylightOffsetOf(account, moment.time())));
}

} // namespace

double DateUtils::utcTime() {
    if (!serviceClock.isSet())
        return Clock::now();
    const double time = serviceClock.time();
    trace("[DateUtils]: UTC TIME IS : ", time);
    return time;
}

void DateUtils::setUtcTime(double milliseconds) {
    serviceClock.set(milliseconds);
}

TimeFormatType DateUtils::dateFormatFromOwnerAccount() {
    const Ref<Account> account = DataBase::ownedAccount();
    return account ? account->timeFormat : TimeFormatType::HOURS_12;
}

std::string DateUtils::toDateString(Date date, bool withTime, std::string_view separator,
                                    std::string_view timeSeparator, bool fourDigitYear) {
    return getDateStringLocal(date, separator, fourDigitYear ? 4 : 2) + timeSuffix(date, withTime, timeSeparator);
}

std::string DateUtils::toDateStringWithNames(Date date, bool withTime, std::string_view separator,
                                             std::string_view timeSeparator) {
    std::string first = getShortMonthName(date.month());
    std::string second = getWeekDayNameShort(date.day());
    if (uses24HourClock())
        std::swap(first, second);
    return concat(first, separator, second, separator, date.date(), separator, date.fullYear(),
                  timeSuffix(date, withTime, timeSeparator));
}

std::string DateUtils::getDateStringLocal(Date date, std::string_view separator, int yearDigits) {
    // The clock format decides the order of the date too: month first with 12 hours, day first
    // with 24. Months count from 0, hence the 1.
    int first = date.month() + 1;
    int second = date.date();
    if (uses24HourClock())
        std::swap(first, second);
    // Keeps the last digits of the year: 2013 modulo 100 is 13, while modulo 10000 it stays whole.
    const int year = toInt(std::fmod(date.fullYear(), std::pow(10, yearDigits)));
    return concat(zeroPadded(first), separator, zeroPadded(second), separator, zeroPadded(year));
}

std::string DateUtils::toTimeString(Date date) {
    return getTimeString(date.hours(), date.minutes());
}

std::string DateUtils::getTimeString(int hours, int minutes) {
    if (uses24HourClock())
        return concat(zeroPadded(hours), ":", zeroPadded(minutes));
    return getUSClockTimeStringFromHoursAndMinutes(hours, minutes);
}

std::string DateUtils::getTimeStringFromMinutes(double minutesSinceMidnight) {
    const int minutes = toInt(minutesSinceMidnight);
    // 847 minutes give 14 hours and 7 minutes.
    return getTimeString(minutes / MINUTES_PER_HOUR, minutes % MINUTES_PER_HOUR);
}

std::string DateUtils::getUSClockTimeStringFromHoursAndMinutes(int hours, int minutes) {
    // Hours 0 and 12 both show as 12: 0:05 becomes "12:05am", 12:05 becomes "12:05pm", and 14:05
    // becomes "2:05pm".
    const int shown = hours > NOON ? hours - NOON : hours;
    return concat(shown == 0 ? NOON : shown, ":", zeroPadded(minutes), hours < NOON ? "am" : "pm");
}

std::string DateUtils::getDurationStringFromMiliseconds(double milliseconds) {
    // Each unit counts only what the next larger one leaves over: 93900000 ms are 1 day, then
    // 7500000 ms or 2 hours, then 300000 ms or 5 minutes.
    return durationPiece(milliseconds / MS_PER_DAY, "Day") +
           durationPiece(std::fmod(milliseconds, MS_PER_DAY) / MS_PER_HOUR, "Hour") +
           durationPiece(std::fmod(milliseconds, MS_PER_HOUR) / MS_PER_MINUTE, "Minute");
}

std::string DateUtils::getMonthName(int month) {
    return nameAt(MONTHS, month);
}

std::string DateUtils::getShortMonthName(int month) {
    // Cutting from position 0 is valid on an empty text too, so a month out of range stays empty
    // and does not throw.
    return getMonthName(month).substr(0, SHORT_NAME_LENGTH);
}

std::string DateUtils::getWeekDayNameFull(int weekday) {
    return nameAt(WEEKDAYS, weekday);
}

std::string DateUtils::getWeekDayNameShort(int weekday) {
    return getWeekDayNameFull(weekday).substr(0, SHORT_NAME_LENGTH);
}

int DateUtils::compareDates(Date a, Date b) {
    // The day is compared first, so 9:00 and 17:00 of one day are equal although their times
    // differ.
    return a.sameDay(b) ? 0 : compareNumbers(a.time(), b.time());
}

bool DateUtils::isToday(Date date) {
    return date.sameDay(Date::now());
}

bool DateUtils::isYesterday(Date date) {
    // Going back from noon leaves hours to spare on both sides, so a day of 23 or 25 hours at a
    // clock change still leads to the day before.
    return date.sameDay(Date::now().setHours(NOON).plusDays(-1));
}

Date DateUtils::addDate(DatePart part, int amount, Date date) {
    switch (part) {
    case DatePart::YEAR:
        return date.setFullYear(date.fullYear() + amount);
    case DatePart::MONTH:
        // December is month 11, so two months later is month 13, which carries into February of
        // the next year.
        return date.setMonth(date.month() + amount);
    case DatePart::WEEK:
        return date.plusDays(amount * DAYS_PER_WEEK);
    case DatePart::DAY_OF_MONTH:
        return date.plusDays(amount);
    case DatePart::HOURS:
        return date.setHours(date.hours() + amount);
    case DatePart::MINUTES:
        return date.setMinutes(date.minutes() + amount);
    case DatePart::SECONDS:
        return date.setSeconds(date.seconds() + amount);
    case DatePart::MILLISECONDS:
        return date.setMilliseconds(date.milliseconds() + amount);
    case DatePart::DAY_OF_WEEK:
        break;
    }
    return date;
}

double DateUtils::selectedAccountTimeZoneOffset() {
    return zoneOffsetOf(Selection::current().account);
}

double DateUtils::selectedAccountDaylightTimeOffset() {
    return daylightOffsetOf(Selection::current().account, utcTime());
}

double DateUtils::ownerAccountTimeZoneOffset() {
    return zoneOffsetOf(DataBase::ownedAccount());
}

double DateUtils::ownerAccountDaylightTimeOffset() {
    return daylightOffsetOf(DataBase::ownedAccount(), utcTime());
}

double DateUtils::selectedAccountTime() {
    return utcTime() + selectedAccountTimeZoneOffset() + selectedAccountDaylightTimeOffset();
}

double DateUtils::alternateSelectedAccountTime() {
    // Only the base is the device's time; the daylight offset still goes by `utcTime`.
    return Clock::now() + selectedAccountTimeZoneOffset() + selectedAccountDaylightTimeOffset();
}

Date DateUtils::getDateWithTimezone(Date date, bool isStartTimeUTF) {
    if (!date.valid())
        return date;
    Ref<Account> account = DataBase::ownedAccount();
    // A user who owns no account gets the last one in the list; if that is empty too, the result
    // shows UTC.
    if (!account && !DataBase::accounts().empty())
        account = DataBase::accounts().back();
    return wallTimeOf(account, isStartTimeUTF ? localReadingAsUTC(date) : date);
}

// Unlike `getDateWithTimezone`, this falls back to no other account: without an owned one the
// result shows UTC. An invalid date comes back unchanged.
Date DateUtils::convertNewDateToUserAccountTimezone(Date date) {
    return date.valid() ? wallTimeOf(DataBase::ownedAccount(), date) : date;
}

} // namespace qb
