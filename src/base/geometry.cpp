/*
 * Computes with points, rectangles and affine transforms in plain doubles, returning new values
 * and changing nothing in place. Rectangles are combined through their edges, and transforms
 * through the images of the origin and of the two axes.
 */
#include "base/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb {

double Point::length() const {
    return std::hypot(x, y);
}

Rect Rect::between(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

bool Rect::contains(Point point) const {
    return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
}

bool Rect::contains(const Rect& other) const {
    return other.x >= x && other.right() <= right() && other.y >= y && other.bottom() <= bottom();
}

Rect Rect::intersected(const Rect& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    const Rect common{left, top, std::min(right(), other.right()) - left, std::min(bottom(), other.bottom()) - top};
    // Rectangles that lie apart give a negative size: spans 0 to 10 and 12 to 20 give 10 - 12 =
    // -2. That, like a shared edge of zero width, becomes the default rectangle.
    return common.isEmpty() ? Rect() : common;
}

Rect Rect::united(const Rect& other) const {
    // Only a rectangle with both sides zero is skipped; a line with width but no height still
    // widens the union.
    if (other.size() == Size())
        return *this;
    if (size() == Size())
        return other;
    return between({std::min(x, other.x), std::min(y, other.y)},
                   {std::max(right(), other.right()), std::max(bottom(), other.bottom())});
}

Matrix Matrix::rotation(double degrees) {
    if (degrees == 0)
        return {};
    const double radians = degrees * std::numbers::pi / 180;
    // The cosine of 90 degrees comes out near 6e-17 because pi is inexact; rounding makes it 0, so
    // quarter turns add no drift.
    const bool quarterTurn = std::fmod(degrees, 90) == 0;
    const double cosine = quarterTurn ? std::round(std::cos(radians)) : std::cos(radians);
    const double sine = quarterTurn ? std::round(std::sin(radians)) : std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

Matrix Matrix::then(const Matrix& next) const {
    // The combined offset is where this transform's origin lands under the next. Moving by 10 and
    // then doubling gives 20; doubling first gives 10.
    const Point origin = next.map({tx, ty});
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            origin.x,
            origin.y};
}

Matrix Matrix::inverted() const {
    const double area = a * d - b * c;
    if (area == 0)
        return scaling(0, 0);
    return {d / area, -b / area, -c / area, a / area, (c * ty - d * tx) / area, (b * tx - a * ty) / area};
}

Rect Matrix::mapBounds(const Rect& rect) const {
    const Point origin = map(rect.topLeft());
    // The two edge vectors are enough to find the bounds: their negative parts move the corner,
    // their absolute parts add up to the size. A 20 by 10 rectangle at the origin, turned by 90
    // degrees, has edges (0, 20) and (-10, 0), so its bounds start at (-10, 0) and measure 10 by
    // 20.
    const Point across{a * rect.width, b * rect.width};
    const Point down{c * rect.height, d * rect.height};
    return {origin.x + std::min(0.0, across.x) + std::min(0.0, down.x),
            origin.y + std::min(0.0, across.y) + std::min(0.0, down.y), std::abs(across.x) + std::abs(down.x),
            std::abs(across.y) + std::abs(down.y)};
}

} // namespace qb
