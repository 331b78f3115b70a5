#pragma once

#include "ui/assets/icon_index.h"
#include "ui/core/app_colors.h"

/// The colours, sizes and recurring motifs that make all icons one family. Widgets that own pictures build them from
/// these.
namespace qb::icon_style {

inline constexpr Color IDLE = 0xB4B7BC;
inline constexpr Color DIM = 0x95979B;
inline constexpr Color LIT = AppColors::ACCENT;
inline constexpr Color BRIGHT = AppColors::WHITE;
inline constexpr Color DARK = AppColors::GRAY_1;
inline constexpr Color GO = 0x5CC24A;
inline constexpr Color STOP = 0xEE3A3F;
inline constexpr Color FOLDER = 0x7D858E;

inline constexpr double TOOL = 32;   // on toolbars
inline constexpr double ROW = 30;    // in front of a list row's caption
inline constexpr double ACTION = 26; // on the call bar and in headers
inline constexpr double SMALL = 18;  // on handles and inside lines of text

/// A square icon of one glyph, with the margin that the glyph's design leaves around it.
constexpr Icon glyph(std::string_view name, double size, Color color = IDLE) {
    return Icon::blank(size, size, color).glyph(name, {0, 0, size, size});
}

/// A glyph without its margin, as large as fits.
constexpr Icon tight(std::string_view name, double width, double height, Color color = IDLE) {
    return Icon::blank(width, height, color).tightGlyph(name, {0, 0, width, height});
}

/// A glyph with a smaller one set into its lower right corner.
constexpr Icon badged(std::string_view name, std::string_view badge, double size, Color color = IDLE) {
    const double unit = size / 16;
    return glyph(name, size, color)
        .hole({7 * unit, 7 * unit, 10 * unit, 10 * unit})
        .tightGlyph(badge, {8.5 * unit, 8.5 * unit, 7 * unit, 7 * unit});
}

/// A glyph on a disc with a dark rim, which reads on any photograph.
constexpr Icon marker(std::string_view name, Color disc, Color ink, double size = 26) {
    return Icon::blank(size, size, ink)
        .plate({0, 0, size, size}, size / 2, DARK)
        .plate({1, 1, size - 2, size - 2}, size / 2 - 1, disc)
        .glyph(name, {size * 0.15, size * 0.15, size * 0.7, size * 0.7});
}

/// A glyph with a word to its right.
constexpr Icon labelled(std::string_view name, std::string_view caption, double width, double height,
                        Color color = IDLE) {
    return Icon::blank(width, height, color)
        .glyph(name, {0, 0, height, height})
        .caption(caption, {height, height * 0.22, width - height, height * 0.56});
}

} // namespace qb::icon_style

/// Defines the constant `Owner::NAME` as an icon that knows its name.
#define QB_ICON(Owner, NAME, ...)                                                                                      \
    constinit const Icon Owner::NAME = (__VA_ARGS__).named(#NAME);                                                     \
    static const IconIndex Owner##_##NAME(#Owner, Owner::NAME)

/// Defines the grey and the highlighted picture of one shape.
#define QB_ICON_PAIR(Owner, IDLE_NAME, LIT_NAME, ...)                                                                  \
    QB_ICON(Owner, IDLE_NAME, __VA_ARGS__);                                                                            \
    QB_ICON(Owner, LIT_NAME, (__VA_ARGS__).colored(icon_style::LIT))
