/*
 * Builds colour matrices and combines them. `adjustColor` turns its settings into up to three
 * matrices and chains them with `then`: brightness with contrast, then saturation, then hue. Only
 * the rows of red, green and blue are changed, so opacity stays as it is.
 */
#include "platform/display/filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb {

namespace {

constexpr int ROW = 5;
constexpr double MID_GREY = 127.5;
// The weights add up to 1, so greys keep their value whatever the factor.
constexpr std::array<double, 3> LUMINANCE{0.3086, 0.6094, 0.0820};

ColorMatrixFilter saturated(double factor) {
    ColorMatrixFilter filter;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            filter.matrix[row * ROW + column] = LUMINANCE[column] * (1 - factor) + (row == column ? factor : 0);
    return filter;
}

/// A turn of the colour cube about its grey axis.
ColorMatrixFilter hueTurned(double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    const double even = (1 - std::cos(radians)) / 3;
    const double odd = std::sin(radians) / std::numbers::sqrt3;
    // These add up to 1 as well, which keeps greys. At 120 degrees they are 0, 0 and 1, so red
    // takes the value of blue, green that of red and blue that of green.
    const std::array<double, 3> factors{even + std::cos(radians), even - odd, even + odd};
    ColorMatrixFilter filter;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            filter.matrix[row * ROW + column] = factors[(column - row + 3) % 3];
    return filter;
}

} // namespace

ColorMatrixFilter ColorMatrixFilter::adjustColor(double brightness, double contrast, double saturation, double hue) {
    const auto factorOf = [](double percent) { return 1 + std::clamp(percent, -100.0, 100.0) / 100; };
    const double slope = factorOf(contrast);
    // Brightness is added before contrast spreads the values about mid-grey. With brightness 20
    // and contrast 50, the slope is 1.5 and the offset -33.75, so 127.5 becomes 157.5.
    const double offset = MID_GREY * (1 - slope) + std::clamp(brightness, -100.0, 100.0) * slope;
    ColorMatrixFilter filter = ColorTransform{slope, slope, slope, offset, offset, offset}.toMatrix();
    if (saturation != 0)
        filter = filter.then(saturated(factorOf(saturation)));
    return hue == 0 ? filter : filter.then(hueTurned(hue));
}

ColorMatrixFilter ColorMatrixFilter::then(const ColorMatrixFilter& next) const {
    ColorMatrixFilter result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < ROW; ++column) {
            // The matrix stands for one with a fifth row of 0, 0, 0, 0, 1, so only the last column
            // picks up the offset of `next`.
            double sum = column == ROW - 1 ? next.matrix[row * ROW + column] : 0;
            for (int channel = 0; channel < 4; ++channel)
                sum += next.matrix[row * ROW + channel] * matrix[channel * ROW + column];
            result.matrix[row * ROW + column] = sum;
        }
    }
    return result;
}

ColorTransform ColorTransform::tint(Color color, double amount) {
    const double kept = 1 - amount;
    // Half an amount of 0xFF8000 turns white into 255, 191.5, 127.5.
    return {kept, kept, kept, (color >> 16 & 0xFF) * amount, (color >> 8 & 0xFF) * amount, (color & 0xFF) * amount};
}

ColorMatrixFilter ColorTransform::toMatrix() const {
    // clang-format off
    return {{redMultiplier, 0, 0, 0, redOffset,
             0, greenMultiplier, 0, 0, greenOffset,
             0, 0, blueMultiplier, 0, blueOffset,
             0, 0, 0, 1, 0}};
    // clang-format on
}

} // namespace qb
