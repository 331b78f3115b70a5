#pragma once

#include "base/event.h"
#include "features/activity/activity_item.h"

namespace qb {

/// What a row of the activity list tells the page, always bubbling, with the entry concerned.
struct ActivityListRendererEvent {
    ActivityListRendererEvent() = delete;

    /// A press on a row's picture (the group's first entry) or on a text block (its own entry).
    static constexpr EventName<Ref<ActivityItem>> ACTIVITY_ITEM_DOWN{"activity_item_down", Bubbles::YES};
    /// A click on a text block's "Cancel".
    static constexpr EventName<Ref<ActivityItem>> ACTIVITY_ITEM_CANCEL{"activity_item_cancel", Bubbles::YES};
    /// The file's download has reached its end while the block shows the bar.
    static constexpr EventName<Ref<ActivityItem>> ACTIVITY_PROGRESS_FINISHED{"activity_progress_finished",
                                                                             Bubbles::YES};
};

} // namespace qb
