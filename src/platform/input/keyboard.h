#pragma once

namespace qb {

/// Key codes. A letter's or digit's code is that of its upper-case character: `event.keyCode == 'P'`.
struct Keyboard {
    static constexpr int BACKSPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int SHIFT = 16;
    static constexpr int CONTROL = 17;
    static constexpr int ALTERNATE = 18;
    static constexpr int CAPS_LOCK = 20;
    static constexpr int ESCAPE = 27;
    static constexpr int SPACE = 32;
    static constexpr int PAGE_UP = 33;
    static constexpr int PAGE_DOWN = 34;
    static constexpr int END = 35;
    static constexpr int HOME = 36;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int INSERT = 45;
    static constexpr int DELETE = 46;
    /// F2 to F12 follow.
    static constexpr int F1 = 112;
    /// The next key of a soft keyboard.
    static constexpr int NEXT = 16777230;
    /// The Back key of a mobile device.
    static constexpr int BACK = 16777238;
};

} // namespace qb
