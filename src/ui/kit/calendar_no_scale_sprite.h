#pragma once

#include "ui/kit/no_scale_sprite.h"

namespace qb {

/// The no-scale base of the calendar widget: it redraws through `draw`, and can take both dimensions at once.
class CalendarNoScaleSprite : public NoScaleSprite {
public:
    using NoScaleSprite::NoScaleSprite;

    /// Leaves the scales as they are.
    void setSize(double width, double height);

    virtual void draw() {}
    void update() final { draw(); }

    /// The bounds of what is really drawn, and the real scale. Writing them does stretch the drawing.
    double spriteWidth() const { return Sprite::width(); }
    void setSpriteWidth(double width) { setSpriteScaleX(width / localBounds().width); }
    double spriteHeight() const { return Sprite::height(); }
    void setSpriteHeight(double height) { setSpriteScaleY(height / localBounds().height); }
    double spriteScaleX() const { return Sprite::scaleX(); }
    void setSpriteScaleX(double scale) { Sprite::setScaleX(scale); }
    double spriteScaleY() const { return Sprite::scaleY(); }
    void setSpriteScaleY(double scale) { Sprite::setScaleY(scale); }
};

} // namespace qb
