#include "features/files/browser/file_period.h"

#include "base/numbers.h"
#include "base/text.h"
#include "model/time/date_utils.h"

#include <algorithm>
#include <limits>

namespace qb {
namespace {

constexpr int NOON = 12;
constexpr double DAY_MS = 86400000;
constexpr double LONGEST_DAILY_RANGE_MS = 30 * DAY_MS;

std::string dayText(const Date& date) {
    return concat(date.fullYear(), "-", date.month() + 1, "-", date.date());
}

Date noonOf(Date date) {
    date.setTimeOfDay(NOON);
    return date;
}

Date daysBefore(const Date& noon, int days) {
    return Date(noon.time() - days * DAY_MS);
}

// The 1st of the month that lies that many months back, in the year before where needed.
Date monthsBefore(const Date& today, int months) {
    return Date::local(today.fullYear(), today.month() - months, 1, NOON);
}

std::string dayName(const Date& date, DayHeading heading) {
    if (heading == DayHeading::CLOCK_ORDER)
        return DateUtils::toDateStringWithNames(date);
    return concat(DateUtils::getWeekDayNameShort(date.day()), " ", DateUtils::getShortMonthName(date.month()), " ",
                  date.date(), " ", date.fullYear());
}

/// The bound's time, or the end of all time on the given side where the bound lies beyond the dates that there are.
double timeOr(const Date& bound, double beyond) {
    return bound.valid() ? bound.time() : beyond;
}

/// Where the group that was started last begins and ends, and the days that are named. Local fields cost a look at the
/// time zone each, and a list of a few thousand files asks for them for every file.
class Grouping {
public:
    Grouping(bool byDay, DayHeading heading)
        : _byDay(byDay), _heading(heading), _today(Date::now().startOfDay()),
          _yesterday(Date::now().setHours(NOON).plusDays(-1).startOfDay()) {}

    /// Whether the file belongs to the group that was started last. Files without a valid date keep together.
    bool continues(const Date& created) const {
        if (_undated || !created.valid())
            return _undated && !created.valid();
        return created.time() >= _start && created.time() < _end;
    }

    /// Starts a group at the file, and names it.
    std::string start(const Date& created) {
        _undated = !created.valid();
        if (!_byDay) {
            bound(Date::local(created.fullYear(), created.month(), 1),
                  Date::local(created.fullYear(), created.month() + 1, 1));
            return concat(DateUtils::getMonthName(created.month()), " ", created.fullYear());
        }
        const Date day = created.startOfDay();
        bound(day, created.plusDays(1).startOfDay());
        const std::string name = dayName(created, _heading);
        if (day == _today)
            return "Today " + name;
        if (day == _yesterday)
            return "Yesterday " + name;
        return name;
    }

private:
    void bound(const Date& start, const Date& end) {
        _start = timeOr(start, -INFINITE);
        _end = timeOr(end, INFINITE);
    }

    static constexpr double INFINITE = std::numeric_limits<double>::infinity();

    bool _byDay;
    DayHeading _heading;
    Date _today;
    Date _yesterday;
    bool _undated = false;
    /// No group has started yet: a range that holds no time.
    double _start = INFINITE;
    double _end = -INFINITE;
};

} // namespace

StoredFile StoredFile::from(const Value& record) {
    return {record["created"].toNumber(), record["name"].text(), record["size"].toNumber(), record["taskId"].toId(),
            record["sourceUrl"].text()};
}

const std::vector<std::string>& filePeriodLabels() {
    static const std::vector<std::string> labels{"All", "7 days", "30 days", "3 months", "6 months", "1 year", "Range"};
    return labels;
}

PeriodDates periodDates(FilePeriod period, Date today, Date rangeStart, Date rangeEnd) {
    const Date noon = noonOf(today);
    const std::string end = dayText(noon);
    switch (period) {
    case FilePeriod::ALL: {
        Date tomorrow = noon;
        tomorrow.setDate(noon.date() + 1);
        return {"1970-01-01", dayText(tomorrow)};
    }
    case FilePeriod::DAYS_7:
        return {dayText(daysBefore(noon, 6)), end};
    case FilePeriod::DAYS_30:
        return {dayText(daysBefore(noon, 30)), end};
    case FilePeriod::MONTHS_3:
        return {dayText(monthsBefore(noon, 2)), end};
    case FilePeriod::MONTHS_6:
        return {dayText(monthsBefore(noon, 5)), end};
    case FilePeriod::YEAR:
        return {dayText(monthsBefore(noon, 12)), end};
    case FilePeriod::RANGE:
        if (DateUtils::compareDates(rangeStart, rangeEnd) == 0)
            return {dayText(rangeStart), std::nullopt};
        return {dayText(rangeStart), dayText(rangeEnd)};
    }
    return {dayText(noon), end};
}

bool groupsByDay(FilePeriod period, Date rangeStart, Date rangeEnd) {
    switch (period) {
    case FilePeriod::ALL:
    case FilePeriod::DAYS_7:
        return true;
    case FilePeriod::RANGE:
        return rangeEnd.time() - rangeStart.time() <= LONGEST_DAILY_RANGE_MS;
    default:
        return false;
    }
}

std::vector<FileGroup> groupFiles(std::vector<StoredFile> files, bool byDay, DayHeading heading) {
    // A time that is no date, not a number or out of a date's range, ranks below every other: the files without a date
    // keep together at the end, and cannot break the order of the rest.
    const auto dateOf = [](const StoredFile& file) { return Date(file.created).time(); };
    std::ranges::stable_sort(
        files, [&](const StoredFile& a, const StoredFile& b) { return compareNumbers(dateOf(a), dateOf(b)) > 0; });
    std::vector<FileGroup> groups;
    Grouping grouping(byDay, heading);
    for (StoredFile& file : files) {
        // Sorted as they are, the files of one day or month follow one another.
        const Date created(file.created);
        if (!grouping.continues(created))
            groups.push_back({grouping.start(created), created, {}});
        groups.back().files.push_back(std::move(file));
    }
    return groups;
}

} // namespace qb
