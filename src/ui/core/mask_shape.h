#pragma once

#include "platform/display/shape.h"
#include "ui/core/app_colors.h"

namespace qb {

/// A small invisible square, which its owner stretches into a mask or an area that catches the pointer.
class MaskShape : public Shape {
public:
    static constexpr double SIDE = 5;

    MaskShape() { graphics().beginFill(AppColors::BLACK, 0).drawRect(0, 0, SIDE, SIDE); }
};

} // namespace qb
