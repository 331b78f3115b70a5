#include "platform/display/shape.h"

namespace qb {

void Shape::paint(QPainter& painter) const {
    _graphics.paint(painter);
}

Rect Shape::contentBounds() const {
    return _graphics._bounds;
}

Extent Shape::contentExtent() const {
    // A subclass that paints more than its drawing need only widen its bounds.
    Extent extent = _graphics._extent;
    extent.unite({contentBounds()});
    return extent;
}

bool Shape::hitTestContent(Point point) const {
    return _graphics.hitTest(point);
}

} // namespace qb
