#pragma once

#include "platform/display/sprite.h"
#include "ui/core/app_colors.h"

namespace qb {

/// The rounded background of a module page.
class ModuleBg : public Sprite {
public:
    void setSize(double width, double height);

    Color color() const { return _color; }
    void setColor(Color color);

private:
    Color _color = AppColors::GRAY_2;
};

} // namespace qb
