/*
 * Draws the background as one rounded rectangle, and redraws it at its present size when the
 * colour changes.
 */
#include "ui/core/module_bg.h"

namespace qb {

namespace {
constexpr double CORNER = 10;
}

void ModuleBg::setSize(double width, double height) {
    graphics().clear().beginFill(_color).drawRoundRect(0, 0, width, height, CORNER);
}

void ModuleBg::setColor(Color color) {
    _color = color;
    setSize(width(), height());
}

} // namespace qb
