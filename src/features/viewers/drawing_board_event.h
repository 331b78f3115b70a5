#pragma once

#include "base/event.h"

namespace qb {

/// What a drawing board announces on itself. They do not bubble.
struct DrawingBoardEvent {
    /// A pen or highlighter press ended, whether or not its stroke was kept.
    static constexpr EventName<> NEW_DRAWING{"newDrawing"};
};

} // namespace qb
