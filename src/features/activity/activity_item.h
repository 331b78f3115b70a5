#pragma once

#include "base/object.h"
#include "base/rich_text.h"
#include "model/data_type.h"
#include "model/fwd.h"

#include <limits>
#include <string_view>

namespace qb {

/// One entry of the activity feed: something that happened under a place, derived from the store or the calendar.
struct ActivityItem : Object {
    /// Values of `type`.
    static constexpr std::string_view PROJECT = "project";
    static constexpr std::string_view TASK = "task";
    static constexpr std::string_view COMMENT = "comment";
    static constexpr std::string_view NOTE = "note";
    static constexpr std::string_view ARROW = "arrow";
    static constexpr std::string_view DRAWING = "drawing";
    static constexpr std::string_view CALENDAR = "calendar";

    /// Values of `dateType`, which each selection writes.
    static constexpr std::string_view DATE = "date";
    static constexpr std::string_view TIME = "time";
    static constexpr std::string_view UPLOADING = "uploading";
    static constexpr std::string_view DOWNLOADING = "downloading";

    std::string type;
    /// Milliseconds since 1970 in UTC; not a number when the source had no valid moment.
    double created = std::numeric_limits<double>::quiet_NaN();
    /// Empty when no user has the creator's id.
    RichText creator;
    DataType targetType = DataType::NONE;
    Id targetId = 0;
    DataType parentType = DataType::NONE;
    Id parentId = 0;
    std::string title;
    std::string preview;
    /// The file of a file, comment, note, arrow or drawing entry.
    Ref<Task> task;
    /// In percent; the row's picture keeps it current while the file uploads.
    unsigned uploadProgress = 0;
    /// Calendar entries: the calendar record's `isFirst` and `id`.
    std::string isFirst;
    Id id = 0;
    std::string dateType;

    bool isAboutFile() const;
};

using ActivityItems = std::vector<Ref<ActivityItem>>;

} // namespace qb
