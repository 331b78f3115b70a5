#pragma once

#include "base/date.h"
#include "base/value.h"

#include <optional>
#include <string>
#include <vector>

namespace qb {

/// A file that the service keeps under a place, as its file list gives it.
struct StoredFile {
    static StoredFile from(const Value& record);

    /// Milliseconds since 1970.
    double created = 0;
    std::string name;
    /// Megabytes.
    double size = 0;
    Id taskId = 0;
    std::string sourceUrl;
};

/// The choices of the list browser's period box, in its order.
enum class FilePeriod { ALL, DAYS_7, DAYS_30, MONTHS_3, MONTHS_6, YEAR, RANGE };

/// The labels of the period box.
const std::vector<std::string>& filePeriodLabels();

/// What the file list is asked for: the first day, and the last one unless it is the same day.
struct PeriodDates {
    std::string start;
    std::optional<std::string> end;
};

/// `today` is any moment of the device's day; the range is used only for `RANGE`.
PeriodDates periodDates(FilePeriod period, Date today, Date rangeStart, Date rangeEnd);
/// Whether the files are shown by day rather than by month.
bool groupsByDay(FilePeriod period, Date rangeStart, Date rangeEnd);

/// Files of one day or month, newest first.
struct FileGroup {
    std::string label;
    Date date;
    std::vector<StoredFile> files;
};

/// How a day's group is headed: in the order of the owned account's clock ("Dec Tue 29 2026" on a 12-hour clock), or
/// always weekday first ("Tue Dec 29 2026"); "Today " or "Yesterday " stands before either.
enum class DayHeading { CLOCK_ORDER, WEEKDAY_FIRST };

/// Sorts the files newest first and groups them by day or by month, in that order.
std::vector<FileGroup> groupFiles(std::vector<StoredFile> files, bool byDay,
                                  DayHeading heading = DayHeading::CLOCK_ORDER);

} // namespace qb
