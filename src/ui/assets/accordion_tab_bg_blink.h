#pragma once

#include "ui/assets/accordion_tab_bg.h"

namespace qb {

/// The sheen behind an accordion tab's title, which fades upward.
class AccordionTabBgBlink : public Container {
public:
    AccordionTabBgBlink() { _height = 20; }

protected:
    void draw() override {
        const auto sheen =
            Gradient::vertical({0, 0, _width, _height}, {{AppColors::GRAY_7, 0, 0}, {AppColors::GRAY_7, 0.2, 255}});
        graphics().clear().beginGradientFill(sheen).drawRoundRect(0, 0, _width, _height, AccordionTabBg::CORNER);
    }
};

} // namespace qb
