#pragma once

#include "base/geometry.h"
#include "base/ref.h"

namespace qb {

/// One straight marker segment of a drawing board, in board units.
class MarkerLayerItemVO : public Object {
public:
    MarkerLayerItemVO(Point point1, Point point2, Color color, double thickness, double alpha)
        : point1(point1), point2(point2), color(color), thickness(thickness), alpha(alpha) {}

    Point point1;
    Point point2;
    const Color color;
    const double thickness;
    const double alpha;
};

} // namespace qb
