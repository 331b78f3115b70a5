#pragma once

#include "base/event.h"

namespace qb {

/// Numbers that the table and the timeline tell only to those who listen on them.
struct ChangeNumEvent {
    /// The table's content height, in px.
    static constexpr EventName<double> RESIZE{"gantt_resize_event"};
    /// The rows' vertical offset, 0 or negative.
    static constexpr EventName<double> CHANGE_SCROLL{"gantt_change_scroll"};
};

} // namespace qb
