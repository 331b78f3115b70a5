/*
 * Switches a control's pointer input and its look together, so that the two cannot disagree.
 */
#include "ui/controls/enabled_look.h"

#include "platform/display/sprite.h"

namespace qb {

void applyEnabledLook(Sprite& control, bool enabled) {
    control.setMouseEnabled(enabled);
    control.setAlpha(enabled ? 1 : DIMMED_ALPHA);
}

void applyEnabledPictureLook(Sprite& control, bool enabled, double disabledAlpha) {
    constexpr double THIRD = 1.0 / 3;
    // Each colour becomes the mean of red, green and blue, and alpha is kept: 240, 120, 30 turns
    // into 130 throughout.
    constexpr ColorMatrixFilter GREY_SCALE{
        {THIRD, THIRD, THIRD, 0, 0, THIRD, THIRD, THIRD, 0, 0, THIRD, THIRD, THIRD, 0, 0, 0, 0, 0, 1, 0}};
    control.setMouseEnabled(enabled);
    control.setFilters(enabled ? Filters{} : Filters{GREY_SCALE});
    control.setAlpha(enabled ? 1 : disabledAlpha);
}

} // namespace qb
