#pragma once

#include "base/geometry.h"

#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>

/// Between our geometry and Qt's, and between real coordinates and whole pixels.
namespace qb {

inline QRectF toQt(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

inline QTransform toQt(const Matrix& matrix) {
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
}

inline Rect fromQt(const QRectF& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

inline Matrix fromQt(const QTransform& transform) {
    return {transform.m11(), transform.m12(), transform.m21(), transform.m22(), transform.dx(), transform.dy()};
}

/// Whether level and upright edges stay level or upright.
inline bool keepsAxes(const Matrix& matrix) {
    return (matrix.b == 0 && matrix.c == 0) || (matrix.a == 0 && matrix.d == 0);
}

/// The nearest pixel edge. The slack keeps a half from falling either way with rounding errors.
inline double nearestEdge(double coordinate) {
    return std::floor(coordinate + 0.5 + 1e-6);
}

inline QRect pixelsBetween(double left, double top, double right, double bottom) {
    const auto whole = [](double edge) { return static_cast<int>(std::max(-1e9, std::min(edge, 1e9))); };
    return {whole(left), whole(top), whole(right) - whole(left), whole(bottom) - whole(top)};
}

/// Every pixel that the rectangle touches.
inline QRect coveringPixels(const Rect& rect) {
    if (rect.isEmpty())
        return {};
    return pixelsBetween(std::floor(rect.x), std::floor(rect.y), std::ceil(rect.right()), std::ceil(rect.bottom()));
}

/// The pixels that are mostly inside: rectangles that touch leave no seam.
inline QRect snappedPixels(const Rect& rect) {
    if (rect.isEmpty())
        return {};
    return pixelsBetween(nearestEdge(rect.x), nearestEdge(rect.y), nearestEdge(rect.right()),
                         nearestEdge(rect.bottom()));
}

} // namespace qb
