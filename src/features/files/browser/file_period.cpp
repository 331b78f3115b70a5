#include "features/files/browser/file_period.h"

#include "base/text.h"
#include "model/time/date_utils.h"

#include <algorithm>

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

std::string groupLabel(const Date& date, bool byDay, DayHeading heading) {
    if (!byDay)
        return concat(DateUtils::getMonthName(date.month()), " ", date.fullYear());
    const std::string day = dayName(date, heading);
    if (DateUtils::isToday(date))
        return "Today " + day;
    if (DateUtils::isYesterday(date))
        return "Yesterday " + day;
    return day;
}

bool sameGroup(const Date& a, const Date& b, bool byDay) {
    if (byDay)
        return DateUtils::compareDates(a, b) == 0;
    return a.fullYear() == b.fullYear() && a.month() == b.month();
}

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
    std::ranges::stable_sort(files, [](const StoredFile& a, const StoredFile& b) { return a.created > b.created; });
    std::vector<FileGroup> groups;
    for (StoredFile& file : files) {
        // Sorted as they are, the files of one day or month follow one another.
        const Date created(file.created);
        if (!groups.empty() && sameGroup(groups.back().date, created, byDay)) {
            groups.back().files.push_back(std::move(file));
            continue;
        }
        groups.push_back({groupLabel(created, byDay, heading), created, {}});
        groups.back().files.push_back(std::move(file));
    }
    return groups;
}

} // namespace qb
