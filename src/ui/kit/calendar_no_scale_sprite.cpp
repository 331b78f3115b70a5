/*
 * Stores both dimensions before a single `sizeChanged`, so that a resize redraws once.
 */
#include "ui/kit/calendar_no_scale_sprite.h"

namespace qb {

void CalendarNoScaleSprite::setSize(double width, double height) {
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    sizeChanged();
}

} // namespace qb
