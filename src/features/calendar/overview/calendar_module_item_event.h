#pragma once

#include "base/event.h"

namespace qb {

/// What a calendar tile announces on itself; the tile is the target, and its `task` gives the record.
struct CalendarModuleItemEvent {
    CalendarModuleItemEvent() = delete;

    /// When the tile is pressed, and again when its selection may have changed.
    static constexpr EventName<> SELECT{"select"};
};

} // namespace qb
