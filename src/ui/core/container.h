#pragma once

#include "platform/display/sprite.h"
#include "ui/core/app_colors.h"
#include "ui/core/i_container.h"
#include "ui/core/layout_element.h"

namespace qb {

/// Base of every widget and screen: it has a logical size, apart from what it draws, and draws anew when given one.
class Container : public Sprite, public IContainer, public ILayoutElement {
public:
    double width() const override { return _width; }
    void setWidth(double width) override { setSize(width, _height); }
    double height() const override { return _height; }
    void setHeight(double height) override { setSize(_width, height); }

    /// Always draws. Announces `Event::RESIZE` only when both dimensions changed: a widget that grows in one
    /// direction announces that itself.
    void setSize(double width, double height) override;

    /// The drawn extent. Writing it scales the container and leaves its logical size alone.
    double getWidth() const { return Sprite::width(); }
    double getHeight() const { return Sprite::height(); }
    void setSpriteWidth(double width) { Sprite::setWidth(width); }
    void setSpriteHeight(double height) { Sprite::setHeight(height); }

protected:
    void layoutWishChanged() override { invalidateMeasure(); }
    /// Redraws the background and places the children for `_width` and `_height`.
    virtual void draw() {}

    double _width = 0;
    double _height = 0;
};

} // namespace qb
