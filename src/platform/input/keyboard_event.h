#pragma once

#include "base/event.h"
#include "platform/input/keyboard.h"
#include "platform/input/modifiers.h"

#include <string>

namespace qb {

/// A key, sent to the focused object or else to the stage. Preventing the default of a press keeps it from a text
/// field.
class KeyboardEvent : public Event, public Modifiers {
public:
    /// Repeats while the key is held, marked as `repeat`.
    static constexpr EventName<KeyboardEvent> KEY_DOWN{"keyDown", Bubbles::YES};
    static constexpr EventName<KeyboardEvent> KEY_UP{"keyUp", Bubbles::YES};
    /// An input method's text that is still being composed, with the key code 0. Preventing its default keeps the
    /// text from the field, as for a press.
    static constexpr EventName<KeyboardEvent> COMPOSING{"textComposing", Bubbles::YES};

    /// One of `Keyboard`'s, or 0 for a key that only has a text.
    int keyCode = 0;
    /// What the key types; empty for control keys and shortcuts.
    std::string text;
    /// A press that the key's auto-repeat sent while it is held, after the one that began when it went down.
    bool repeat = false;
};

} // namespace qb
