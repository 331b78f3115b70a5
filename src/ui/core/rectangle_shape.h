#pragma once

#include "platform/display/shape.h"
#include "ui/core/app_colors.h"

namespace qb {

/// A small square of one colour, which its owner stretches over an area.
class RectangleShape : public Shape {
public:
    static constexpr double SIDE = 5;

    explicit RectangleShape(Color color = AppColors::WHITE) { setColor(color); }

    Color color() const { return _color; }
    void setColor(Color color) {
        _color = color;
        graphics().clear().beginFill(color).drawRect(0, 0, SIDE, SIDE);
    }

private:
    Color _color = 0;
};

} // namespace qb
