#pragma once

#include "base/event.h"

namespace qb {

/// What the display tree tells its objects.
struct DisplayEvent {
    static constexpr EventName<> ADDED{"added", Bubbles::YES};
    /// Sent while the object still has its parent.
    static constexpr EventName<> REMOVED{"removed", Bubbles::YES};
    /// These two reach every descendant, and `stage()` is set during both.
    static constexpr EventName<> ADDED_TO_STAGE{"addedToStage"};
    static constexpr EventName<> REMOVED_FROM_STAGE{"removedFromStage"};
    /// Sixty times a second, to every display object that has a listener for it, on the stage or not.
    static constexpr EventName<> ENTER_FRAME{"enterFrame"};
};

} // namespace qb
