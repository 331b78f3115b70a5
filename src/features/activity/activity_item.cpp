/*
 * Counts task, comment, arrow, note and drawing entries as being about a file, but not project and
 * calendar entries.
 */
#include "features/activity/activity_item.h"

#include <algorithm>
#include <array>

namespace qb {

bool ActivityItem::isAboutFile() const {
    static constexpr std::array FILE_FAMILY{TASK, COMMENT, ARROW, NOTE, DRAWING};
    return std::ranges::find(FILE_FAMILY, type) != FILE_FAMILY.end();
}

} // namespace qb
