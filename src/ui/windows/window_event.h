#pragma once

#include "base/event.h"

namespace qb {

/// What a content tells the window that hosts it.
struct WindowEvent {
    /// Its size has changed. The window fits itself around it, without moving.
    static constexpr EventName<> RESIZE_WINDOW{"resizeWindow", Bubbles::YES};
};

} // namespace qb
