#pragma once

#include "platform/display/shape.h"
#include "ui/core/app_colors.h"

namespace qb {

/// A dot whose bounds begin at its origin.
class CircleShape : public Shape {
public:
    explicit CircleShape(double radius = 2, Color color = AppColors::WHITE);

    double radius() const { return _radius; }
    void setRadius(double radius);
    Color color() const { return _color; }
    void setColor(Color color);

private:
    void draw();

    double _radius;
    Color _color;
};

} // namespace qb
