/*
 * Draws one or two lines, each a pixel thick, and sets the alignment that lets a box stretch them.
 */
#include "ui/core/separator.h"

#include "ui/core/app_colors.h"

namespace qb {

namespace {
constexpr double LENGTH = 5;
}

Separator::Separator(bool vertical, bool isDouble) {
    const auto drawLine = [&](double offset, Color color) {
        graphics().beginFill(color).drawRect(vertical ? Rect{offset, 0, 1, LENGTH} : Rect{0, offset, LENGTH, 1});
    };
    if (isDouble)
        drawLine(0, AppColors::GRAY_2);
    // As the second line it stands at offset 1, right beside the first; alone it stands at 0.
    drawLine(isDouble ? 1 : 0, AppColors::GRAY_5);

    if (vertical)
        setVAlign(LayoutTypes::JUSTIFY);
    else
        setHAlign(LayoutTypes::JUSTIFY);
}

} // namespace qb
