#pragma once

#include "base/date.h"
#include "base/time_zones.h"
#include "model/time/time_format_type.h"

namespace qb {

enum class DatePart { YEAR, MONTH, WEEK, DAY_OF_MONTH, HOURS, MINUTES, SECONDS, MILLISECONDS, DAY_OF_WEEK };

/// The service's clock, the times of accounts, and every date, time and duration that is shown as text.
///
/// Texts read a date in the device's zone, and follow the clock format of the account that the user owns.
class DateUtils {
public:
    DateUtils() = delete;

    static constexpr double HOUR_IN_MILLIS = MS_PER_HOUR;
    static constexpr double DAY_IN_MILLIS = MS_PER_DAY;

    /// The service's time in milliseconds, which goes on in steps of 20 seconds. The device's time stands in until it
    /// is set, and after it is set to not-a-number.
    static double utcTime();
    static void setUtcTime(double milliseconds);

    /// The 12-hour clock for a user who owns no account.
    static TimeFormatType dateFormatFromOwnerAccount();
    static bool uses24HourClock() { return dateFormatFromOwnerAccount() == TimeFormatType::HOURS_24; }

    /// "05.03.13 - 14:07" or "03.05.13 - 2:07pm".
    static std::string toDateString(Date date, bool withTime = true, std::string_view separator = ".",
                                    std::string_view timeSeparator = " - ", bool fourDigitYear = false);
    /// "Tue Mar 5 2013" or "Mar Tue 5 2013".
    static std::string toDateStringWithNames(Date date, bool withTime = false, std::string_view separator = " ",
                                             std::string_view timeSeparator = " - ");
    /// "05/03/13" or "03/05/13".
    static std::string getDateStringLocal(Date date, std::string_view separator = "/", int yearDigits = 2);

    /// "14:07" or "2:07pm".
    static std::string toTimeString(Date date);
    static std::string getTimeString(int hours, int minutes);
    static std::string getTimeStringFromMinutes(double minutesSinceMidnight);
    static std::string getUSClockTimeStringFromHoursAndMinutes(int hours, int minutes);
    /// "1 Day 2 Hours 5 Minutes ", with a blank at the end; empty below one minute.
    static std::string getDurationStringFromMiliseconds(double milliseconds);

    /// Months count from January as 0, weekdays from Sunday as 0; any other number gives the empty text.
    static std::string getMonthName(int month);
    static std::string getShortMonthName(int month);
    static std::string getWeekDayNameFull(int weekday);
    static std::string getWeekDayNameShort(int weekday);

    /// 1, -1 or 0 as `a` falls on a later, an earlier or the same day as `b`.
    static int compareDates(Date a, Date b);
    /// By the device's clock.
    static bool isToday(Date date);
    static bool isYesterday(Date date);
    /// A part that runs over carries into the larger ones. `DAY_OF_WEEK` changes nothing.
    [[nodiscard]] static Date addDate(DatePart part, int amount, Date date);

    /// Offsets from UTC in milliseconds, at present; 0 where there is no such account.
    static double selectedAccountTimeZoneOffset();
    static double selectedAccountDaylightTimeOffset();
    static double ownerAccountTimeZoneOffset();
    static double ownerAccountDaylightTimeOffset();

    /// Milliseconds that, read in UTC, show the selected account's wall time: by the service's clock, by the device's.
    static double selectedAccountTime();
    static double alternateSelectedAccountTime();

    /// A date whose local reading is the wall time of the owned account, or else of the last one, at the given moment.
    /// With `isStartTimeUTF` the local reading of `date` is taken to be that moment in UTC.
    [[nodiscard]] static Date getDateWithTimezone(Date date = Date::now(), bool isStartTimeUTF = false);
    /// A date whose local reading is the wall time of the owned account at the given moment.
    [[nodiscard]] static Date convertNewDateToUserAccountTimezone(Date date);
};

} // namespace qb
