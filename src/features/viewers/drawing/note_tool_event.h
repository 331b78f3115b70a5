#pragma once

#include "base/event.h"

namespace qb {

/// What a note tool announces on itself; the listener takes the note from the tool.
struct NoteToolEvent {
    /// A move ended somewhere else.
    static constexpr EventName<> REPLACE{"toolReplace"};
    /// A resize ended at another size.
    static constexpr EventName<> RESIZE{"toolResize"};
    /// The remove handle was clicked.
    static constexpr EventName<> REMOVE{"toolRemove"};
    /// An edit ended with another text, which the note holds.
    static constexpr EventName<> TEXT_CHANGE{"toolTextChange"};
    /// An edit ended with no text, or Delete was pressed.
    static constexpr EventName<> TEXT_EMPTY{"toolTextEmpty"};
};

} // namespace qb
