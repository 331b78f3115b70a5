#pragma once

#include "base/geometry.h"

#include <array>
#include <variant>
#include <vector>

/// Effects on the picture of a display object. Their sizes are stage pixels, whatever the object's scale and rotation,
/// and they count neither in its bounds nor for the pointer.
namespace qb {

/// `quality` is the number of blur passes: 1 is boxy, 3 is smooth and reaches three times as far.
struct GlowFilter {
    Color color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    bool operator==(const GlowFilter&) const = default;
};

struct DropShadowFilter {
    double distance = 4;
    /// Degrees, clockwise from the right.
    double angle = 45;
    Color color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    bool operator==(const DropShadowFilter&) const = default;
};

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;

    bool operator==(const BlurFilter&) const = default;
};

/// Four rows (red, green, blue, alpha) of four factors and an offset from 0 to 255.
struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    /// Brightness, contrast and saturation run from -100 to 100, hue from -180 to 180; 0 changes nothing.
    static ColorMatrixFilter adjustColor(double brightness, double contrast, double saturation = 0, double hue = 0);
    static ColorMatrixFilter grey() { return adjustColor(0, 0, -100); }

    /// This matrix, followed by `next`.
    ColorMatrixFilter then(const ColorMatrixFilter& next) const;

    bool operator==(const ColorMatrixFilter&) const = default;
};

using Filter = std::variant<GlowFilter, DropShadowFilter, BlurFilter, ColorMatrixFilter>;
using Filters = std::vector<Filter>;

/// Each colour channel times its multiplier, which may exceed 1, plus its offset from -255 to 255.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;

    static ColorTransform multiply(double factor) { return {factor, factor, factor}; }
    /// With an amount of 1, every pixel takes the colour and keeps its opacity.
    static ColorTransform tint(Color color, double amount = 1);

    ColorMatrixFilter toMatrix() const;

    bool operator==(const ColorTransform&) const = default;
};

enum class BlendMode {
    NORMAL,
    /// Composed on its own first: it fades as one picture, and `ALPHA` and `ERASE` children act on it alone.
    LAYER,
    /// What lies beneath keeps only this object's opacity.
    ALPHA,
    /// What lies beneath is cut away.
    ERASE,
    MULTIPLY,
};

} // namespace qb
