/*
 * Paints a half-transparent rounded rim over the full size, then a gradient body inset by 1 px,
 * which is left out at 2 px or less.
 */
#include "ui/assets/button_bg.h"

namespace qb {

namespace {
constexpr double CORNER = 4;
}

void ButtonBg::draw() {
    const auto shade =
        Gradient::vertical({0, 0, _width, _height}, {{AppColors::GRAY_3, 1, 0}, {AppColors::GRAY_1, 1, 255}});
    graphics().clear().beginFill(AppColors::GRAY_5, 0.5).drawRoundRect(0, 0, _width, _height, CORNER);
    if (_width > 2 && _height > 2)
        graphics().beginGradientFill(shade).drawRoundRect(1, 1, _width - 2, _height - 2, CORNER);
}

} // namespace qb
