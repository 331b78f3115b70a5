/*
 * Repaints a filled dot whenever its radius or colour is set.
 */
#include "ui/core/circle_shape.h"

namespace qb {

CircleShape::CircleShape(double radius, Color color) : _radius(radius), _color(color) {
    draw();
}

void CircleShape::setRadius(double radius) {
    _radius = radius;
    draw();
}

void CircleShape::setColor(Color color) {
    _color = color;
    draw();
}

void CircleShape::draw() {
    // The centre lies one radius in: radius 2 spans 0 to 4 on both axes.
    graphics().clear().beginFill(_color).drawCircle(_radius, _radius, _radius);
}

} // namespace qb
