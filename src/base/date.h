#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace qb {

inline constexpr double MS_PER_SECOND = 1000;
inline constexpr double MS_PER_MINUTE = 60 * MS_PER_SECOND;
inline constexpr double MS_PER_HOUR = 60 * MS_PER_MINUTE;
inline constexpr double MS_PER_DAY = 24 * MS_PER_HOUR;
inline constexpr double MS_PER_WEEK = 7 * MS_PER_DAY;

/// A moment, as a value, with its calendar fields in the device's zone and in UTC.
///
/// Months count from 0, `date` is the day of the month, `day` the weekday (0 is Sunday). Setters carry: 31 January plus
/// one month is 3 March. The fields of an invalid date read 0.
class Date {
public:
    /// An invalid date, whose `time()` is not a number.
    Date();
    explicit Date(double millisecondsSince1970);

    static Date now();
    static Date local(int year, int month, int date = 1, int hours = 0, int minutes = 0, int seconds = 0, int ms = 0);
    static Date utc(int year, int month, int date = 1, int hours = 0, int minutes = 0, int seconds = 0, int ms = 0);
    /// Reads "2024-05-17", "2024/5/17 09:30:00" or "2024-05-17T09:30:00.250+02:00"; anything else is invalid.
    /// Without a zone in the text, `parse` means the device's and `parseUTC` means UTC.
    static Date parse(std::string_view text);
    static Date parseUTC(std::string_view text);
    static int daysInMonth(int year, int month);

    bool valid() const { return _time == _time; }
    double time() const { return _time; }
    Date& setTime(double millisecondsSince1970);
    /// The minutes to add to local time to get UTC: positive west of Greenwich.
    int timezoneOffset() const;

    int fullYear() const;
    int month() const;
    int date() const;
    int day() const;
    int hours() const;
    int minutes() const;
    int seconds() const;
    int milliseconds() const;

    int fullYearUTC() const;
    int monthUTC() const;
    int dateUTC() const;
    int dayUTC() const;
    int hoursUTC() const;
    int minutesUTC() const;
    int secondsUTC() const;

    Date& setFullYear(int year);
    Date& setMonth(int month);
    Date& setDate(int date);
    Date& setHours(int hours);
    Date& setMinutes(int minutes);
    Date& setSeconds(int seconds);
    Date& setMilliseconds(int ms);
    Date& setTimeOfDay(int hours, int minutes = 0, int seconds = 0, int ms = 0);

    Date& setFullYearUTC(int year);
    Date& setMonthUTC(int month);
    Date& setDateUTC(int date);
    Date& setHoursUTC(int hours);
    Date& setMinutesUTC(int minutes);
    Date& setTimeOfDayUTC(int hours, int minutes = 0, int seconds = 0, int ms = 0);

    /// Steps on the local calendar, which keep the time of day across a daylight-saving change.
    [[nodiscard]] Date plusDays(int days) const;
    [[nodiscard]] Date plusMonths(int months) const;
    [[nodiscard]] Date plus(double milliseconds) const { return Date(_time + milliseconds); }
    [[nodiscard]] Date startOfDay() const;
    bool sameDay(const Date& other) const;

    /// "2024-05-17 09:30:00" in UTC; empty for an invalid date.
    std::string toUTCText() const;

    auto operator<=>(const Date&) const = default;

private:
    double _time;
};

} // namespace qb
