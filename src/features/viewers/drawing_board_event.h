#pragma once

#include "base/event.h"
#include "model/fwd.h"

namespace qb {

/// What a drawing board announces on itself. They do not bubble.
struct DrawingBoardEvent {
    /// A pen or highlighter press ended, whether or not its stroke was kept.
    static constexpr EventName<> NEW_DRAWING{"newDrawing"};
    /// A note's text, place or size changed.
    static constexpr EventName<Ref<Note>> CHANGE_NOTE{"changeNote"};
    /// The note's tool has left the board.
    static constexpr EventName<Ref<Note>> REMOVE_NOTE{"removeNote"};
    /// An arrow was drawn or moved.
    static constexpr EventName<Ref<ArrowItemVO>> CHANGE_ARROW{"changeArrow"};
    /// The arrow's tool leaves the board right after.
    static constexpr EventName<Ref<ArrowItemVO>> REMOVE_ARROW{"removeArrow"};
    /// A note was placed or an arrow drawn: the host turns its note and arrow tool buttons off.
    static constexpr EventName<> DISABLE_ACTIVE{"disableActive"};
};

} // namespace qb
