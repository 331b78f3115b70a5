#pragma once

#include "ui/core/container.h"

namespace qb {

/// The rounded background of an accordion tab's header or content.
class AccordionTabBg : public Container {
public:
    static constexpr double CORNER = 10;

    /// Black stands for the default.
    explicit AccordionTabBg(Color color = 0) : _color(color ? color : AppColors::GRAY_1) {}

protected:
    void draw() override { graphics().clear().beginFill(_color).drawRoundRect(0, 0, _width, _height, CORNER); }

private:
    Color _color;
};

} // namespace qb
