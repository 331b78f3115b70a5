#pragma once

#include "features/activity/activity_item.h"

namespace qb {

/// Orders the feed newest first and cuts it into the runs of entries that share one row.
class ActivityGroups {
public:
    ActivityGroups() = delete;

    /// Newest first. Entries without a valid moment come last, and equal moments keep their order.
    static void sortByTime(ActivityItems& items);
    /// Neighbours about one file, or about one calendar record, share a group; every other entry stands alone.
    static std::vector<ActivityItems> group(const ActivityItems& sorted);
    static bool isItemsHasOneTarget(const ActivityItem& a, const ActivityItem& b);
    static bool isCorrectItems(const ActivityItem& a, const ActivityItem& b);
};

} // namespace qb
