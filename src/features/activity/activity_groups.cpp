/*
 * Sorts feed entries by time and splits the sorted list into runs in one pass, comparing each
 * entry only with the last one of the latest group.
 */
#include "features/activity/activity_groups.h"

#include <algorithm>
#include <cmath>

namespace qb {

void ActivityGroups::sortByTime(ActivityItems& items) {
    std::ranges::stable_sort(items, [](const Ref<ActivityItem>& a, const Ref<ActivityItem>& b) {
        // NaN compares false with everything, which would break the strict weak ordering the sort
        // relies on. Here a dated entry precedes an undated one, and two undated ones are equal.
        if (std::isnan(a->created) || std::isnan(b->created))
            return !std::isnan(a->created) && std::isnan(b->created);
        return a->created > b->created;
    });
}

std::vector<ActivityItems> ActivityGroups::group(const ActivityItems& sorted) {
    std::vector<ActivityItems> groups;
    for (const Ref<ActivityItem>& item : sorted) {
        // Entries about files X, Y, X make three groups, as the two X entries are not neighbours.
        const bool joins = !groups.empty() && isItemsHasOneTarget(*groups.back().back(), *item) &&
                           isCorrectItems(*groups.back().back(), *item);
        if (joins)
            groups.back().push_back(item);
        else
            groups.push_back({item});
    }
    return groups;
}

bool ActivityGroups::isItemsHasOneTarget(const ActivityItem& a, const ActivityItem& b) {
    return a.targetId == b.targetId && a.targetType == b.targetType;
}

bool ActivityGroups::isCorrectItems(const ActivityItem& a, const ActivityItem& b) {
    if (a.isAboutFile() && b.isAboutFile())
        return true;
    return a.type == ActivityItem::CALENDAR && b.type == ActivityItem::CALENDAR && a.id == b.id;
}

} // namespace qb
