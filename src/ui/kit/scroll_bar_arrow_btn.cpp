/*
 * Draws a black arrow over the button's plain face, which the base class draws first because its
 * drawing clears the graphics.
 */
#include "ui/kit/scroll_bar_arrow_btn.h"

namespace qb {

void ScrollBarArrowBtn::update() {
    ScrollBarButton::update();
    // The turn comes before the scaling, so the arrow fits a button that isn't square: 18 wide
    // gives x from 6 to 12.
    const Matrix intoMiddleThird = Matrix::rotation(degrees())
                                       .then(Matrix::scaling(_width / 6, _height / 6))
                                       .then(Matrix::translation(_width / 2, _height / 2));
    graphics().noLine().beginFill(0x000000).drawPolygon(
        {intoMiddleThird.map({-1, 1}), intoMiddleThird.map({0, -1}), intoMiddleThird.map({1, 1})});
}

} // namespace qb
