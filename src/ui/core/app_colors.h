#pragma once

#include "base/geometry.h"

namespace qb {

/// The palette of the dark theme, as 0xRRGGBB.
struct AppColors {
    AppColors() = delete;

    static constexpr Color BLACK = 0x000000;
    static constexpr Color GRAY_1 = 0x242527;  // the stage, the dark edge of sunken fields
    static constexpr Color GRAY_2 = 0x2C2E33;  // toolbars, canvases, menus
    static constexpr Color GRAY_3 = 0x393C41;  // the workplace, the fill of inputs
    static constexpr Color GRAY_4 = 0x404348;  // forms, dialogs, tool tips, list rows
    static constexpr Color GRAY_5 = 0x3D3F43;  // lines, the light edge of sunken fields
    static constexpr Color GRAY_6 = 0x53565A;  // cards and avatars
    static constexpr Color GRAY_7 = 0x686F76;  // secondary text
    static constexpr Color GRAY_8 = 0xD2D2D2;  // main text
    static constexpr Color GRAY_10 = 0xE6E6E6; // bright text
    static constexpr Color GRAY_11 = 0x38393C;
    static constexpr Color GRAY_12 = 0x2F3034;
    static constexpr Color WHITE = 0xFFFFFF;
    static constexpr Color RED = 0xEE050B; // warnings and destructive actions
    static constexpr Color BLUE = 0x0000FF;
    static constexpr Color MAGENTA = 0xFF00FF;
    static constexpr Color ORANGE = 0xFF8400;
    static constexpr Color YELLOW = 0xFCDB6C;
    static constexpr Color GREEN = 0x00FF00; // the "new" marker
    static constexpr Color DARK_GREEN = 0x238D1A;
    static constexpr Color BLUE_GRAY = 0x79A5C8;
    static constexpr Color SKY_BLUE = 0x48B7F1; // the accent
    static constexpr Color KHAKI_LIGHT = 0x92C827;
};

} // namespace qb
