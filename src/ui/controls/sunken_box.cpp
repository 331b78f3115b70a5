#include "ui/controls/sunken_box.h"

#include "platform/display/graphics.h"
#include "ui/core/app_colors.h"

namespace qb {

namespace {

void drawFrame(Graphics& graphics, Size size, Color topLeft, Color bottomRight, double alpha) {
    const double right = size.width - 1;
    const double bottom = size.height - 1;
    graphics.endFill();
    graphics.lineStyle({.color = topLeft, .alpha = alpha, .scales = false})
        .drawPolyline({{0, bottom}, {0, 0}, {right, 0}});
    graphics.lineStyle({.color = bottomRight, .alpha = alpha, .scales = false})
        .drawPolyline({{right, 0}, {right, bottom}, {0, bottom}});
    graphics.noLine();
}

} // namespace

void drawSunkenFrame(Graphics& graphics, Size size, double alpha) {
    drawFrame(graphics, size, AppColors::GRAY_1, AppColors::GRAY_5, alpha);
}

void drawSunkenBox(Graphics& graphics, Size size, double alpha) {
    graphics.beginFill(AppColors::GRAY_3, alpha).drawRect(0, 0, size.width, size.height);
    drawSunkenFrame(graphics, size, alpha);
}

void drawRaisedFrame(Graphics& graphics, Size size) {
    drawFrame(graphics, size, AppColors::GRAY_5, AppColors::GRAY_1, 1);
}

} // namespace qb
