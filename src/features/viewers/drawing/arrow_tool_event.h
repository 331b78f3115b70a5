#pragma once

#include "base/event.h"

namespace qb {

/// What an arrow tool announces on itself; the board takes the arrow from the tool.
struct ArrowToolEvent {
    static constexpr EventName<> CHANGE{"changePosition"};
};

} // namespace qb
