#pragma once

#include "base/geometry.h"

namespace qb {

/// The palette of the dark theme, as 0xRRGGBB: the shades, and below them the roles that screens name.
/// A colour that only one screen shows stays in that screen as a named constant.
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
    static constexpr Color GRAY_9 = 0xDCDCDC;  // headings, the letters of calendar and gantt headers
    static constexpr Color GRAY_10 = 0xE6E6E6; // bright text
    static constexpr Color GRAY_11 = 0x38393C;
    static constexpr Color GRAY_12 = 0x2F3034;
    static constexpr Color GRAY_13 =
        0x36393E; // the bands of message boards, the bar of the update alert, the ground of download bars
    static constexpr Color GRAY_14 = 0x2F3237; // the outlines of the board's cursors and handles
    static constexpr Color GRAY_15 = 0x95979B;
    static constexpr Color GRAY_16 = 0xB6B6B6; // the desktop's notices, the player's loading label
    static constexpr Color WHITE = 0xFFFFFF;
    static constexpr Color RED = 0xEE050B; // warnings and destructive actions
    static constexpr Color BLUE = 0x0000FF;
    static constexpr Color MAGENTA = 0xFF00FF;
    static constexpr Color ORANGE = 0xFF8400;
    static constexpr Color YELLOW = 0xFCDB6C;
    static constexpr Color GREEN = 0x00FF00; // the "new" marker
    static constexpr Color DARK_GREEN = 0x238D1A;
    static constexpr Color BLUE_GRAY = 0x79A5C8;
    static constexpr Color SKY_BLUE = 0x48B7F1;   // the accent
    static constexpr Color LIGHT_BLUE = 0x59B9FF; // the progress of a locker, the link of the update notice
    static constexpr Color KHAKI_LIGHT = 0x92C827;
    static constexpr Color SILVER = 0xC8C8C8;
    static constexpr Color NIGHT_1 = 0x151A20;
    static constexpr Color NIGHT_2 = 0x1A1B1D; // the calendar's day cells and header buttons
    static constexpr Color NIGHT_3 = 0x232930;
    static constexpr Color NIGHT_4 = 0x3D454D;
    static constexpr Color NIGHT_5 = 0x4D545C;
    static constexpr Color NIGHT_6 = 0x91989F;

    static constexpr Color STAGE = GRAY_1;
    static constexpr Color TOOLBAR = GRAY_2;
    static constexpr Color WORKPLACE = GRAY_3;
    static constexpr Color FORM = GRAY_4; // forms, dialogs and the windows of the calendar
    static constexpr Color LINE = GRAY_5; // rules, frames and the lines under toolbars
    static constexpr Color CARD = GRAY_6;
    static constexpr Color SECONDARY_TEXT = GRAY_7; // counts, times and guides
    static constexpr Color TEXT = GRAY_8;
    static constexpr Color TITLE_TEXT = GRAY_9; // the titles of toolbars and the letters of headers
    static constexpr Color BRIGHT_TEXT = GRAY_10;
    static constexpr Color CAPTION = WHITE; // the captions of chats and cards
    static constexpr Color ACCENT = SKY_BLUE;
    static constexpr Color ARROW = GRAY_15; // the arrows of accordion tabs and arrow buttons, while not lit
    static constexpr Color WARNING = RED;
    /// An item, a calendar or a user that has no colour of its own, or none known.
    static constexpr Color DEFAULT_ITEM = GRAY_9;
    static constexpr Color CALENDAR_CAPTION = SILVER; // the captions of the calendar's windows and lists
    /// The letters on the calendar's and the gantt's dark grounds, their windows' included, and those on the coloured
    /// bars of their items and the light cells of the gantt's percent picker.
    static constexpr Color CHART_TEXT = GRAY_9;
    static constexpr Color CHART_ITEM_TEXT = BLACK;
    static constexpr Color GANTT_EVEN_ROW = NIGHT_1; // the rows of the gantt's names and of its timeline
    static constexpr Color GANTT_ODD_ROW = NIGHT_3;
    static constexpr Color GANTT_ROW_LINE = NIGHT_4;
    static constexpr Color GANTT_HEADER_TOP = NIGHT_1; // the gradient of the gantt's headers, from the top
    static constexpr Color GANTT_HEADER_BOTTOM = NIGHT_5;
    static constexpr Color GANTT_EDGE = NIGHT_6; // the edges of its header cells and its handles
};

} // namespace qb
