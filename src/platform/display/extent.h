#pragma once

#include "base/geometry.h"

namespace qb {

/// Where something may put pixels: a rectangle that is transformed with it, and a margin in stage pixels that is not,
/// for filters and for lines that keep their width.
struct Extent {
    Rect rect;
    double margin = 0;

    bool isEmpty() const { return margin <= 0 && rect.isEmpty(); }
    void unite(const Extent& other);
    Extent clippedTo(const Rect& clip) const;
    Extent transformed(const Matrix& matrix) const { return {matrix.mapBounds(rect), margin}; }
    /// In device pixels, with room for smoothing and pixel snapping.
    Rect onDevice(const Matrix& toDevice, double pixelRatio) const;
};

} // namespace qb
