/*
 * Stores a new logical size, then informs layout, drawing and listeners in that order.
 */
#include "ui/core/container.h"

namespace qb {

void Container::setSize(double width, double height) {
    const bool bothChanged = width != _width && height != _height;
    const bool changed = width != _width || height != _height;
    // Assigned after the comparisons and before `draw()`, which works from the new values.
    _width = width;
    _height = height;
    if (changed)
        invalidateMeasure();
    draw();
    if (bothChanged)
        dispatchEvent(Event::RESIZE);
}

} // namespace qb
