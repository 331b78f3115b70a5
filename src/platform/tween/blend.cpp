/*
 * Mixes two looks number by number. Each result begins as a copy of the end look, so whatever is
 * not mixed comes from there. Filters are handled by kind, and `neutral` gives a filter that is
 * missing a look to start from.
 */
#include "platform/tween/blend.h"

#include <cmath>

namespace qb {

namespace {

/// `to`, with the named numbers part of the way from those of `from`.
template <class T, class... Fields> T mixed(const T& from, T to, double part, Fields... fields) {
    ((to.*fields = std::lerp(from.*fields, to.*fields, part)), ...);
    return to;
}

// Channels are mixed apart, as one packed number would spill from one into the next. Halfway from
// 0xFF0000 to 0x0000FF, red and blue are both 127.5, rounded to 128, giving 0x800080.
Color mixedColor(Color from, Color to, double part) {
    Color color = 0;
    for (const int shift : {0, 8, 16})
        color |= Color(std::lround(std::lerp(from >> shift & 0xFF, to >> shift & 0xFF, part))) << shift;
    return color;
}

template <class T> T between(const T& from, const T& to, double part) {
    T result = mixed(from, to, part, &T::alpha, &T::blurX, &T::blurY, &T::strength);
    result.color = mixedColor(from.color, to.color, part);
    // `result` still has the distance and angle of `to`, so this second pass mixes them just once.
    if constexpr (std::is_same_v<T, DropShadowFilter>)
        return mixed(from, result, part, &T::distance, &T::angle);
    return result;
}

BlurFilter between(const BlurFilter& from, const BlurFilter& to, double part) {
    return mixed(from, to, part, &BlurFilter::blurX, &BlurFilter::blurY);
}

ColorMatrixFilter between(const ColorMatrixFilter& from, ColorMatrixFilter to, double part) {
    for (std::size_t i = 0; i < to.matrix.size(); ++i)
        to.matrix[i] = std::lerp(from.matrix[i], to.matrix[i], part);
    return to;
}

template <class T> T turnedDown(T filter) {
    // Kinds without an alpha are turned down by their blur alone.
    if constexpr (requires { filter.alpha; })
        filter.alpha = 0;
    filter.blurX = filter.blurY = 0;
    return filter;
}

ColorMatrixFilter turnedDown(ColorMatrixFilter) {
    return {};
}

} // namespace

ColorTransform blend(const ColorTransform& from, const ColorTransform& to, double part) {
    using T = ColorTransform;
    return mixed(from, to, part, &T::redMultiplier, &T::greenMultiplier, &T::blueMultiplier, &T::redOffset,
                 &T::greenOffset, &T::blueOffset);
}

Filter blend(const Filter& from, const Filter& to, double part) {
    // `std::get` throws if `from` is of another kind than `to`.
    return std::visit([&]<class T>(const T& end) { return Filter(between(std::get<T>(from), end, part)); }, to);
}

Filter neutral(const Filter& filter) {
    return std::visit([](const auto& kind) { return Filter(turnedDown(kind)); }, filter);
}

} // namespace qb
