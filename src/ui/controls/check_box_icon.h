/*
 * A vector tick that redraws its outline at the wanted scale.
 */
#pragma once

#include "platform/display/shape.h"
#include "ui/core/app_colors.h"

namespace qb {

/// A tick, 18 by 20 times its `scaleCoef`.
class CheckBoxIcon : public Shape {
public:
    explicit CheckBoxIcon(Color color = AppColors::GRAY_6);

    Color color() const { return _color; }
    void setColor(Color color);
    double scaleCoef() const { return _scaleCoef; }
    void setScaleCoef(double factor);

private:
    void draw();

    Color _color;
    // Multiplies the outline's points, not the shape's own scale: 1.5 gives a tick of 27 by 30.
    double _scaleCoef = 1;
};

} // namespace qb
