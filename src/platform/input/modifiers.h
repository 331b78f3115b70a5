#pragma once

namespace qb {

/// The modifier keys that are held during an input event. On a Mac, `ctrlKey` is the Command key.
struct Modifiers {
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
};

inline constexpr Modifiers WITH_SHIFT{.shiftKey = true};
inline constexpr Modifiers WITH_CTRL{.ctrlKey = true};

} // namespace qb
