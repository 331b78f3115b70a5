#pragma once

#include "base/geometry.h"
#include "base/ref.h"
#include "base/value.h"

#include <string>

namespace qb {

/// One straight marker segment of a drawing board, in board units.
class MarkerLayerItemVO : public Object {
public:
    MarkerLayerItemVO(Point point1, Point point2, Color color, double thickness, double alpha)
        : point1(point1), point2(point2), color(color), thickness(thickness), alpha(alpha) {}
    /// Takes "color", "thickness", "tag" and "alpha" from the record, and ignores any other key.
    MarkerLayerItemVO(Point point1, Point point2, const Value& parameters);

    Point point1;
    Point point2;
    Color color = 0;
    double thickness = 1;
    /// Carried along; nothing reads it.
    std::string tag;
    double alpha = 1;
};

} // namespace qb
