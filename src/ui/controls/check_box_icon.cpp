/*
 * Draws a tick as one filled polygon from a stored colour and scale.
 */
#include "ui/controls/check_box_icon.h"

#include "base/lists.h"

namespace qb {

CheckBoxIcon::CheckBoxIcon(Color color) : _color(color) {
    draw();
}

// `std::exchange` stores the new value and hands back the old one, so setting an equal colour
// costs no redraw.
void CheckBoxIcon::setColor(Color color) {
    if (std::exchange(_color, color) != color)
        draw();
}

void CheckBoxIcon::setScaleCoef(double factor) {
    if (std::exchange(_scaleCoef, factor) != factor)
        draw();
}

void CheckBoxIcon::draw() {
    const std::vector<Point> tick{{0, 13}, {4, 9}, {7, 14}, {18, 0}, {18, 8}, {7, 20}};
    graphics().clear().beginFill(_color).drawPolygon(mapped(tick, [this](Point point) { return point * _scaleCoef; }));
}

} // namespace qb
