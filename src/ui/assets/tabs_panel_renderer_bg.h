#pragma once

#include "ui/assets/accordion_tab_bg.h"

namespace qb {

/// The sheen on a header of a collapsed column, which fades to the right.
class TabsPanelRendererBg : public Container {
public:
    TabsPanelRendererBg() { _width = 20; }

protected:
    void draw() override {
        const auto sheen =
            Gradient::horizontal({0, 0, _width, _height}, {{AppColors::GRAY_7, 0.2, 0}, {AppColors::GRAY_7, 0, 255}});
        graphics().clear().beginGradientFill(sheen).drawRoundRect(0, 0, _width, _height, AccordionTabBg::CORNER);
    }
};

} // namespace qb
