/*
 * Draws the thumb as a rounded rectangle, with the inset taken off both sides of each dimension.
 */
#include "ui/kit/qb_scrollbar_pimp.h"

namespace qb {

constexpr Color FACE = 0x686D77;
constexpr double CORNER = 3;

void QbScrollbarPimp::update() {
    const Rect face = Rect{0, 0, _width, _height}.inflated(-_inset.x, -_inset.y);
    graphics().clear().beginFill(FACE).drawRoundRect(face.x, face.y, face.width, face.height, CORNER);
}

} // namespace qb
