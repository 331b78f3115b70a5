#pragma once

#include "base/geometry.h"

#include <array>
#include <optional>
#include <string_view>

namespace qb {

/// Gives the text of an SVG file, as the functions of `qb_embed` do.
using SvgSource = std::string_view (*)();

struct IconLayer {
    enum class Kind { GLYPH, TIGHT_GLYPH, CAPTION, PLATE, HOLE, DRAWING };

    Kind kind = Kind::PLATE;
    std::string_view source;
    Rect box;
    double radius = 0;
    std::optional<Color> color; // the icon's own when empty
    SvgSource svg = nullptr;
};

/// A picture described as a few vector layers. It is a plain constant; `IconImage` shows it, sharp at any scale.
struct Icon {
    using Ink = std::optional<Color>;
    static constexpr size_t MAX_LAYERS = 6;

    std::string_view name;
    double width = 0;
    double height = 0;
    Color color = 0;
    std::array<IconLayer, MAX_LAYERS> layers{};
    size_t layerCount = 0;

    static constexpr Icon blank(double width, double height, Color color) { return {{}, width, height, color}; }

    /// A glyph of the icon font by its name ("pencil"); the box takes its design square, margin included.
    constexpr Icon glyph(std::string_view glyphName, Rect box, Ink ink = {}) const {
        return with({IconLayer::Kind::GLYPH, glyphName, box, 0, ink});
    }
    /// The glyph's outline alone, centred and as large as fits.
    constexpr Icon tightGlyph(std::string_view glyphName, Rect box, Ink ink = {}) const {
        return with({IconLayer::Kind::TIGHT_GLYPH, glyphName, box, 0, ink});
    }
    /// Bold text, centred, as many pixels high as the box unless it must shrink to fit the width.
    constexpr Icon caption(std::string_view text, Rect box, Ink ink = {}) const {
        return with({IconLayer::Kind::CAPTION, text, box, 0, ink});
    }
    constexpr Icon plate(Rect box, double radius, Ink fill = {}) const {
        return with({IconLayer::Kind::PLATE, {}, box, radius, fill});
    }
    /// Erases an ellipse from the layers before it.
    constexpr Icon hole(Rect box) const { return with({IconLayer::Kind::HOLE, {}, box, 0, {}}); }
    /// An SVG whose `currentColor` is the icon's colour.
    constexpr Icon drawing(SvgSource file, Rect box) const {
        return with({IconLayer::Kind::DRAWING, {}, box, 0, {}, file});
    }
    constexpr Icon drawing(SvgSource file) const { return drawing(file, {0, 0, width, height}); }

    constexpr Icon named(std::string_view value) const { return {value, width, height, color, layers, layerCount}; }
    constexpr Icon colored(Color value) const { return {name, width, height, value, layers, layerCount}; }
    constexpr Icon widened(double value) const { return {name, value, height, color, layers, layerCount}; }

private:
    constexpr Icon with(const IconLayer& layer) const {
        Icon result = *this;
        result.layers.at(result.layerCount++) = layer;
        return result;
    }
};

} // namespace qb
