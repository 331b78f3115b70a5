/*
 * Defines the constants of SkinAssets from plates, glyphs and embedded art, using the shared
 * colours and motifs of icon_style. Three small helpers cover the repeated shapes, and SKIN names
 * each result and enters it into IconIndex. Everything is constinit, so the helpers have to remain
 * constant expressions.
 */
#include "ui/assets/skin_assets.h"

#include "embedded/art_cursor_laser.h"
#include "embedded/art_cursor_marker.h"
#include "embedded/art_cursor_pencil.h"
#include "embedded/art_cursor_resize.h"
#include "embedded/art_logo_mark.h"
#include "embedded/art_swatch.h"
#include "embedded/art_swatch_border.h"
#include "ui/assets/icon_style.h"

#define SKIN(...) QB_ICON(SkinAssets, __VA_ARGS__)

namespace qb {

using namespace icon_style;

namespace {

constexpr Icon drawn(SvgSource file, double width, double height, Color color = BRIGHT) {
    return Icon::blank(width, height, color).drawing(file);
}

constexpr Icon plain(double width, double height, double radius, Color color) {
    return Icon::blank(width, height, color).plate({0, 0, width, height}, radius, color);
}

// The margin is a tenth of the size on each side: at 10 px the glyph gets 8 px from 1 on, at 20 px
// it gets 16 from 2 on.
constexpr Icon scrollArrow(std::string_view name, double size) {
    return Icon::blank(size, size, DIM).tightGlyph(name, {size * 0.1, size * 0.1, size * 0.8, size * 0.8});
}

} // namespace

// The mark ends at 64 and the name starts at 72, filling the rest of the width: 72 + 208 = 280.
SKIN(LOGO, Icon::blank(280, 64, AppColors::GRAY_10)
               .drawing(embedded::art_logo_mark, {0, 0, 64, 64})
               .caption("Quillbrook", {72, 11, 208, 42}));
// The stacked form: the mark is centred, 76 + 64 = 140, half of 280, and the name starts 16 px
// below it.
SKIN(SPLASH_LOGO, Icon::blank(280, 190, AppColors::GRAY_10)
                      .drawing(embedded::art_logo_mark, {76, 0, 128, 128})
                      .caption("Quillbrook", {0, 144, 280, 44}));

// A dark line beside a lighter one, 1 px each, which reads as a groove.
SKIN(TAB_RENDERER_SEPARATOR,
     Icon::blank(2, 28, DARK).plate({0, 0, 1, 28}, 0, DARK).plate({1, 0, 1, 28}, 0, AppColors::GRAY_6));
SKIN(ACCORDION_SEPARATOR,
     Icon::blank(64, 2, DARK).plate({0, 0, 64, 1}, 0, DARK).plate({0, 1, 64, 1}, 0, AppColors::GRAY_5));

SKIN(ON_TOGGLE_BACK, plain(102, 29, 0, 0x2B8FC7));
SKIN(OFF_TOGGLE_BACK, plain(102, 29, 0, DARK));
// The grip is centred on the plate: 7 + 9 = 16 and 4.5 + 9 = 13.5.
SKIN(ON_OFF_TOGGLE_THUMB,
     plain(32, 27, 4, AppColors::GRAY_8).glyph("drag-vertical", {7, 4.5, 18, 18}, AppColors::GRAY_7));

SKIN(PALETTE_COLOR, drawn(embedded::art_swatch, 18, 20));
// Has the size of PALETTE_COLOR, so that the border can lie exactly over the swatch.
SKIN(PALETTE_COLOR_BORDER, drawn(embedded::art_swatch_border, 18, 20));

SKIN(SCROLL_ARROW_UP, scrollArrow("menu-up", 10));
SKIN(SCROLL_ARROW_DOWN, scrollArrow("menu-down", 10));
SKIN(SCROLL_ARROW_UP_BIG, scrollArrow("menu-up", 20));

// SKIN defines single icons, so the pair names its owner itself.
QB_ICON_PAIR(SkinAssets, CROSS, CROSS_LIT, tight("plus", 8, 8));

SKIN(DRAG_CURSOR, drawn(embedded::art_cursor_resize, 24, 24));
SKIN(CURSOR_RESIZE_LEFT_RIGHT_CLASS, drawn(embedded::art_cursor_resize, 30, 30));
SKIN(PENCIL_CURSOR, drawn(embedded::art_cursor_pencil, 28, 28));
SKIN(MARKER_CURSOR, drawn(embedded::art_cursor_marker, 28, 28));
SKIN(LASER_CURSOR, drawn(embedded::art_cursor_laser, 28, 28));

SKIN(ICON_DELETE, marker("close", BRIGHT, DARK, 24));
SKIN(ICON_DELETE_SELECTED, marker("close", STOP, BRIGHT, 24));
SKIN(ICON_DOUBLE_ARROW, tight("chevron-double-right", 10, 10));
SKIN(ADD_CALENDAR_ICON, tight("calendar-plus", 127, 92, AppColors::GRAY_6));
SKIN(ACTIVITY_CALENDAR_ICON, tight("calendar-text", 127, 92, FOLDER));

} // namespace qb
