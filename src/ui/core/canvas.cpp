/*
 * Repaints a rounded rectangle from the stored size and colour whenever either is set.
 */
#include "ui/core/canvas.h"

namespace qb {

Canvas::Canvas(double width, double height, Color color) : _width(width), _height(height), _color(color) {
    draw();
}

void Canvas::setSize(double width, double height) {
    _width = width;
    _height = height;
    draw();
}

void Canvas::setColor(Color color) {
    _color = color;
    draw();
}

void Canvas::draw() {
    // Without the clear, a larger former shape would show around a smaller one.
    graphics().clear().beginFill(_color).drawRoundRect(0, 0, _width, _height, radius);
}

} // namespace qb
