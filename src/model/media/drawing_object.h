#pragma once

#include "base/geometry.h"
#include "model/fwd.h"

#include <string_view>

namespace qb {

/// `CURVE` is the pen. A stroke of an `UNKNOWN` type has no points.
enum class DrawingObjectType { UNKNOWN, CURVE, MARKER, HIGHLIGHTER };

std::string_view wireWord(DrawingObjectType type);
DrawingObjectType toDrawingObjectType(std::string_view word);

/// One free-hand stroke.
class DrawingObject : public Object {
public:
    explicit DrawingObject(DrawingObjectType type, double thickness = 2, Color color = 0xE6E6E6, double alpha = 1,
                           Id creatorId = 0, double created = 0);

    const DrawingObjectType type;
    const double thickness;
    const Color color;
    const double alpha;
    const Id creatorId;
    /// Milliseconds since 1970.
    const double created;
    /// The points in drawing order, in board units.
    std::vector<Point> data;

    bool isEmpty() const { return data.size() < 2; }
    /// False when the width, the opacity or a point is not finite, as they may be in a stroke from a peer.
    bool isPaintable() const;
};

} // namespace qb
