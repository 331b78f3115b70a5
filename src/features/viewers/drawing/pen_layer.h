#pragma once

#include "model/fwd.h"
#include "platform/display/sprite.h"

namespace qb {

class Shape;

/// The pen lines of a drawing board, one shape each, so that a new point repaints only the piece that it adds. Their
/// width is screen pixels at any scale of the board.
class PenLayer : public Sprite {
public:
    PenLayer();

    /// A finished stroke: flat ends, round joins.
    void addStroke(const DrawingObject& stroke);
    /// Starts the line that the user draws, at the stroke's last point, with round ends.
    void startLive(const DrawingObject& stroke);
    void extendLive(Point to);
    void clear();

private:
    Ref<Shape> lineFor(const DrawingObject& stroke, bool roundEnds);

    Ref<Shape> _live;
};

} // namespace qb
