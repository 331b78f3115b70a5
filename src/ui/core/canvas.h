#pragma once

#include "platform/display/sprite.h"
#include "ui/core/app_colors.h"
#include "ui/core/i_container.h"

namespace qb {

/// A rounded background that keeps its size and announces nothing.
class Canvas : public Sprite, public IContainer {
public:
    explicit Canvas(double width = 100, double height = 100, Color color = AppColors::GRAY_2);

    double width() const override { return _width; }
    void setWidth(double width) override { setSize(width, _height); }
    double height() const override { return _height; }
    void setHeight(double height) override { setSize(_width, height); }
    void setSize(double width, double height) override;

    Color color() const { return _color; }
    void setColor(Color color);

    /// The size of the ellipse that rounds each corner. Shows at the next change of size or colour.
    double radius = 10;

private:
    void draw();

    double _width;
    double _height;
    Color _color;
};

} // namespace qb
