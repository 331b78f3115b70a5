/*
 * Does the calendar arithmetic of the timeline's zoom levels: where the units of the upper and
 * lower header begin and end, what they are called, and which level suits a range. A type is a
 * letter for the upper unit and a digit for its variant; the functions for the upper header take
 * the letter, those for the lower one the whole type. A row of cells can be walked by taking a
 * unit's start and asking for the next start again and again. Nothing is stored between calls, and
 * times are milliseconds. Days and longer units step by the calendar, since their length varies.
 */
#include "widgets/gantt/calendar/gantt_calendar_zoom_util.h"

#include "base/date.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr double SLOT_WIDTH = GanttCalendarZoomUtil::CELL_WIDTHS[2];
constexpr double QUARTER_HOUR = 15 * MS_PER_MINUTE;

Date monthStart(double time) {
    const Date date(time);
    return Date::local(date.fullYear(), date.month());
}

Date quarterStart(double time) {
    const Date date(time);
    // Months count from 0 and the division drops the remainder: August, 7, gives 6, which is July.
    return Date::local(date.fullYear(), date.month() / 3 * 3);
}

Date yearStart(double time) {
    return Date::local(Date(time).fullYear(), 0);
}

Date weekStart(double time) {
    const Date date(time);
    // Weekday 0 begins the week, so a date with weekday 3 goes back three days.
    return date.startOfDay().plusDays(-date.day());
}

double monthLength(double time) {
    const Date start = monthStart(time);
    return start.plusMonths(1).time() - start.time();
}

double timeOfDay(const Date& date) {
    return date.hours() * MS_PER_HOUR + date.minutes() * MS_PER_MINUTE + date.seconds() * MS_PER_SECOND +
           date.milliseconds();
}

std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

std::string hoursText(int hours, unsigned dateFormat) {
    if (dateFormat == 1)
        return twoDigits(hours);
    // Hours 0 and 12 both show as 12, the first with AM and the second with PM; 13 becomes 1 PM.
    const int shown = hours % 12 == 0 ? 12 : hours % 12;
    return std::to_string(shown) + (hours < 12 ? " AM" : " PM");
}

std::string first(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, count));
}

/// The lower unit's length where it is a fixed one; 0 where it follows the calendar.
double fixedDownSize(std::string_view type) {
    // Reads the first character, so the type must not be empty.
    switch (type[0]) {
    case 'h':
        return QUARTER_HOUR;
    case 'd':
        return type == "d0" ? 2 * MS_PER_HOUR : 6 * MS_PER_HOUR;
    case 'w':
        return MS_PER_DAY;
    case 'm':
        // A nominal length: nextDownUnitStart cuts the last such unit of a month at the month's
        // end.
        return MS_PER_WEEK;
    default:
        return 0;
    }
}

} // namespace

double GanttCalendarZoomUtil::getCellWidthFromZoom(int level) {
    // The three levels of a group give the full first width, a half and a quarter of it, since the
    // remainders 0, 1 and 2 divide by 1, 2 and 4.
    return CELL_WIDTHS[0] / std::max(2 * (level % 3), 1);
}

double GanttCalendarZoomUtil::getStepNumFromZoom(int level) {
    // Units of varying length are measured at time 0, so a month counts as 31 days here whatever
    // range is shown. A level outside the table makes at() throw.
    return getZoomSize(TYPES.at(level)[0], 0);
}

double GanttCalendarZoomUtil::getZoomSize(char letter, double time) {
    switch (letter) {
    case 'h':
        return MS_PER_HOUR;
    case 'd':
        return MS_PER_DAY;
    case 'w':
        return MS_PER_WEEK;
    case 'm':
        return monthLength(time);
    case 'q': {
        const Date start = quarterStart(time);
        return start.plusMonths(3).time() - start.time();
    }
    case 'y': {
        const Date start = yearStart(time);
        return Date::local(start.fullYear() + 1, 0).time() - start.time();
    }
    default:
        return 0;
    }
}

double GanttCalendarZoomUtil::getZoomSizeDownPanel(std::string_view type, double time) {
    // Zero stands for no known lower unit, so a caller has to check the result before dividing by
    // it.
    if (type.size() != 2)
        return 0;
    if (const double fixed = fixedDownSize(type))
        return fixed;
    if (type[0] == 'q' || type == "y0")
        return monthLength(time);
    if (type == "y1" || type == "y2") {
        // Three months from the month of the given time, which need not be the start of a calendar
        // quarter.
        const Date start = monthStart(time);
        return start.plusMonths(3).time() - start.time();
    }
    return 0;
}

double GanttCalendarZoomUtil::unitStart(char letter, double time) {
    const Date date(time);
    switch (letter) {
    case 'h':
        return Date(time).setMinutes(0).setSeconds(0).setMilliseconds(0).time();
    case 'd':
        return date.startOfDay().time();
    case 'w':
        return weekStart(time).time();
    case 'm':
        return monthStart(time).time();
    case 'q':
        return quarterStart(time).time();
    case 'y':
        return yearStart(time).time();
    default:
        return time;
    }
}

double GanttCalendarZoomUtil::nextUnitStart(char letter, double time) {
    const double start = unitStart(letter, time);
    switch (letter) {
    case 'h':
        return start + MS_PER_HOUR;
    case 'd':
        // From here on the steps go by the calendar: a day on which the clocks change lasts 23 or
        // 25 hours, and adding a fixed length would miss midnight.
        return Date(start).plusDays(1).time();
    case 'w':
        return Date(start).plusDays(7).time();
    case 'm':
        return Date(start).plusMonths(1).time();
    case 'q':
        return Date(start).plusMonths(3).time();
    case 'y':
        return Date(start).plusMonths(12).time();
    default:
        // An unknown letter has size 0; the step of at least 1 keeps a loop over units moving
        // forward.
        return start + std::max(getZoomSize(letter, time), 1.0);
    }
}

double GanttCalendarZoomUtil::downUnitStart(std::string_view type, double time, double origin) {
    if (type == "y1" || type == "y2") {
        const Date base = monthStart(origin);
        const Date date(time);
        const int months = (date.fullYear() - base.fullYear()) * 12 + date.month() - base.month();
        // Blocks of three months are counted from the origin's month. With an origin in February,
        // June is 4 months on and falls back to 3, May. January is -1, and as % keeps the sign,
        // adding 3 turns the remainder into 2, so its block begins at -3, in November.
        return base.plusMonths(months - ((months % 3) + 3) % 3).time();
    }
    if (type[0] == 'q' || type == "y0")
        return monthStart(time).time();
    // Weeks within a month begin on the 1st, 8th, 15th, 22nd and 29th: the 17th goes back (17 - 1)
    // % 7 = 2 days to the 15th.
    if (type[0] == 'm')
        return Date(time).startOfDay().plusDays(-((Date(time).date() - 1) % 7)).time();
    const double size = fixedDownSize(type);
    const double day = Date(time).startOfDay().time();
    if (type[0] == 'w')
        return day;
    // Counted from midnight: with 6-hour units, 15:30 gives floor(2.58) = 2 units, so 12:00.
    return day + std::floor((time - day) / size) * size;
}

double GanttCalendarZoomUtil::nextDownUnitStart(std::string_view type, double time, double origin) {
    const double start = downUnitStart(type, time, origin);
    if (type == "y1" || type == "y2")
        return Date(start).plusMonths(3).time();
    if (type[0] == 'q' || type == "y0")
        return Date(start).plusMonths(1).time();
    if (type[0] == 'm') {
        const Date next = Date(start).plusDays(7);
        const double monthEnd = nextUnitStart('m', start);
        // The block that begins on 29 January ends on 1 February instead of 5 February, so each
        // month starts a block of its own.
        return std::min(next.time(), monthEnd);
    }
    if (type[0] == 'w')
        return Date(start).plusDays(1).time();
    const double next = start + fixedDownSize(type);
    // The next midnight limits the unit: on a 23-hour day the last 6-hour unit lasts 5 hours, and
    // on a 25-hour day a unit of one hour is added.
    return std::min(next, Date(start).startOfDay().plusDays(1).time());
}

int GanttCalendarZoomUtil::getMaxZoom(double from, double to, double width) {
    const double slots = width < SLOT_WIDTH ? 0 : std::floor(width / SLOT_WIDTH);
    // A width below one slot gives 0 slots. A real range then divides to infinity, which no level
    // reaches, so the result is MAX_ZOOM; an empty range gives NaN and level 0.
    const double perSlot = (to - from) / slots;
    if (std::isnan(perSlot))
        return 0;
    for (int level = 0; level < MAX_ZOOM; ++level)
        if (getStepNumFromZoom(level) >= perSlot)
            return level;
    return MAX_ZOOM;
}

// Tells how far the time lies into the span that the level counts from: weekday 3 at 06:00 is 78
// hours at levels 3 to 5, but 6 hours at levels 0 to 2. A level out of range gives 0.
double GanttCalendarZoomUtil::getOffsetForDate(double time, int level) {
    const Date date(time);
    if (level < 0 || level > MAX_ZOOM)
        return 0;
    if (level <= 2)
        return timeOfDay(date);
    if (level <= 5)
        return date.day() * MS_PER_DAY + timeOfDay(date);
    if (level <= 8)
        return (date.date() - 1) * MS_PER_DAY + timeOfDay(date);
    if (level <= 11)
        return time - monthStart(time).time();
    return time - yearStart(time).time();
}

bool GanttCalendarZoomUtil::isRangeInRange(double aFrom, double aTo, double bFrom, double bTo) {
    // The ends are inclusive, so 1 to 5 and 5 to 9 overlap. The first two tests find an end of the
    // second range inside the first; the last one finds the second range lying around the first.
    return (aFrom <= bFrom && bFrom <= aTo) || (aFrom <= bTo && bTo <= aTo) || (bFrom <= aFrom && aTo <= bTo);
}

std::string GanttCalendarZoomUtil::getTitleFromType(double time, std::string_view type, unsigned dateFormat) {
    if (type.empty())
        return {};
    const Date date(time);
    const std::string weekday(WEEK_DAYS[date.day()]);
    const std::string month(MONTHS[date.month()]);
    const std::string year = std::to_string(date.fullYear());
    switch (type[0]) {
    case 'h':
        return (type == "h2" ? first(weekday, 3) : weekday) + " " + month + " " + twoDigits(date.date()) + ", " +
               hoursText(date.hours(), dateFormat);
    case 'd':
        return weekday + " " + month + " " + twoDigits(date.date());
    case 'w':
        // The day is that of the given time, not of its week's start, so a week's title needs the
        // time at which the week begins.
        return twoDigits(date.date()) + " " + month + " '" + year;
    case 'm':
        return month + " " + year;
    case 'q':
        return "Qtr " + std::to_string(date.month() / 3 + 1) + ", " + year;
    case 'y':
        return year;
    default:
        return {};
    }
}

std::string GanttCalendarZoomUtil::getDownTitleFromType(double time, std::string_view type, unsigned dateFormat) {
    const Date date(time);
    const std::string_view weekday = WEEK_DAYS[date.day()];
    const std::string_view month = MONTHS[date.month()];
    if (type.size() != 2)
        return {};
    if (type[0] == 'h')
        return std::to_string(date.minutes() / 15 * 15);
    if (type == "d0")
        return hoursText(date.hours() / 2 * 2, dateFormat);
    if (type == "d1")
        return hoursText(date.hours() / 6 * 6, dateFormat);
    if (type == "d2")
        return first(hoursText(date.hours() / 6 * 6, dateFormat), 2);
    if (type == "w0")
        return std::string(weekday);
    if (type == "w1")
        return first(weekday, 3);
    if (type == "w2")
        return first(weekday, 1);
    if (type == "m0")
        return twoDigits(date.date()) + " " + first(month, 3);
    if (type[0] == 'm')
        return twoDigits(date.date());
    if (type == "q0")
        return first(month, 3);
    if (type[0] == 'q' || type == "y0")
        return first(month, 1);
    if (type[0] == 'y')
        return "Q" + std::to_string(date.month() / 3 + 1);
    return {};
}

int GanttCalendarZoomUtil::zoomForSpan(double span) {
    static constexpr std::pair<double, int> BOUNDS[] = {
        {900'000, 0},     {7'200'000, 1},     {21'600'000, 2},     {86'400'000, 3},
        {604'800'000, 6}, {2'978'400'000, 8}, {9'948'800'000, 10}, {35'536'000'000, 14},
    };
    // The bounds rise, so the first one not below the span decides, and a span equal to a bound
    // still belongs to it: 8'000'000 passes the second bound and gets level 2. A span beyond the
    // last bound gives -1, which is not a level and must not be used as an index.
    for (const auto& [bound, level] : BOUNDS)
        if (span <= bound)
            return level;
    return -1;
}

} // namespace qb
