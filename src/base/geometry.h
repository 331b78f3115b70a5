#pragma once

#include <algorithm>
#include <cstdint>

namespace qb {

/// 0xRRGGBB. Some stored colours carry a top byte, which drawing ignores.
using Color = std::uint32_t;

struct Point {
    double x = 0;
    double y = 0;

    double length() const;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    /// No wider and no higher than the other.
    Size boundedTo(Size other) const { return {std::min(width, other.width), std::min(height, other.height)}; }
    Size expandedTo(Size other) const { return {std::max(width, other.width), std::max(height, other.height)}; }
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    /// The rectangle with these opposite corners, in any order.
    static Rect between(Point a, Point b);

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {right(), bottom()}; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    Size size() const { return {width, height}; }

    /// Without area.
    bool isEmpty() const { return !(width > 0 && height > 0); }
    /// The right and bottom edges lie outside.
    bool contains(Point point) const;
    bool contains(const Rect& other) const;
    bool intersects(const Rect& other) const { return !intersected(other).isEmpty(); }
    Rect intersected(const Rect& other) const;
    /// A rectangle with neither width nor height adds nothing.
    Rect united(const Rect& other) const;
    Rect inflated(double dx, double dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }
    Rect translated(Point by) const { return {x + by.x, y + by.y, width, height}; }

    bool operator==(const Rect&) const = default;
};

/// An affine transform: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    /// Clockwise on the screen; quarter turns are exact.
    static Matrix rotation(double degrees);

    /// This transform, followed by `next`.
    Matrix then(const Matrix& next) const;
    /// One that flattens the plane has no inverse, and gives the transform that maps everything to the origin.
    Matrix inverted() const;
    Point map(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// The bounds of the transformed rectangle.
    Rect mapBounds(const Rect& rect) const;

    bool operator==(const Matrix&) const = default;
};

} // namespace qb
