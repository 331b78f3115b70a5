#pragma once

#include "platform/display/icon.h"

namespace qb {

/// The logos, cursors and parts of controls. Frames that stretch and pictures that move are classes of their own.
class SkinAssets {
public:
    SkinAssets() = delete;

    static const Icon LOGO, SPLASH_LOGO;

    static const Icon TAB_RENDERER_SEPARATOR, ACCORDION_SEPARATOR;

    static const Icon ON_TOGGLE_BACK, OFF_TOGGLE_BACK, ON_OFF_TOGGLE_THUMB;

    static const Icon PALETTE_COLOR, PALETTE_COLOR_BORDER;

    static const Icon SCROLL_ARROW_UP, SCROLL_ARROW_DOWN, SCROLL_ARROW_UP_BIG;

    static const Icon CROSS, CROSS_LIT;

    static const Icon DRAG_CURSOR, CURSOR_RESIZE_LEFT_RIGHT_CLASS, PENCIL_CURSOR, MARKER_CURSOR, LASER_CURSOR;

    static const Icon ICON_DELETE, ICON_DELETE_SELECTED, ICON_DOUBLE_ARROW, ADD_CALENDAR_ICON, ACTIVITY_CALENDAR_ICON;
};

} // namespace qb
