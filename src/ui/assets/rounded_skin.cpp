/*
 * Takes its first size from the look, then paints a rim over the whole area and a fill inset by 1
 * px, with a corner smaller by 2.
 */
#include "ui/assets/rounded_skin.h"

namespace qb {

void RoundedSkin::build() {
    Container::build();
    setSize(_look.naturalSize.width, _look.naturalSize.height);
}

void RoundedSkin::draw() {
    graphics().clear();
    if (_width <= 0 || _height <= 0)
        return;
    graphics().beginFill(_look.rim).drawRoundRect(0, 0, _width, _height, _look.corner);
    if (_width > 2 && _height > 2)
        graphics().beginFill(_look.fill).drawRoundRect(1, 1, _width - 2, _height - 2, _look.corner - 2);
}

} // namespace qb
