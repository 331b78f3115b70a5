/*
 * Shows a double arrow in a fixed square and fades its tint on hover. `showHover` and outside
 * owners share the same two handlers, so both give the same look.
 */
#include "ui/controls/arrow_button.h"

#include "base/numbers.h"
#include "platform/display/icon_image.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/core/app_colors.h"

namespace qb {

namespace {
constexpr double TINT_SECONDS = 0.3;
constexpr double FOCUS_INSET = 1;
} // namespace

ArrowButton::ArrowButton()
    : Pressable(static_cast<Sprite&>(*this)), _arrow(add<IconImage>(IconAssets::DOUBLE_ARROW_ICON_BW)) {
    // The transparent fill makes the whole square respond to the pointer, not just the strokes of
    // the arrow.
    graphics().beginFill(AppColors::BLACK, 0).drawRect(0, 0, SIDE, SIDE);
    _arrow->setPosition(toInt((SIDE - _arrow->width()) / 2), toInt((SIDE - _arrow->height()) / 2));
    setButtonMode(true);
}

void ArrowButton::showHover(bool over) {
    over ? overHandler() : outHandler();
}

Rect ArrowButton::focusRing() const {
    // With a side of 30 this is a 28 by 28 square at (1, 1).
    return {FOCUS_INSET, FOCUS_INSET, SIDE - 2 * FOCUS_INSET, SIDE - 2 * FOCUS_INSET};
}

void ArrowButton::overHandler() {
    Tween::to(_arrow, TINT_SECONDS).tint(AppColors::ACCENT).ease(Ease::SINE_IN_OUT);
}

void ArrowButton::outHandler() {
    Tween::to(_arrow, TINT_SECONDS).tint(AppColors::ARROW).ease(Ease::SINE_IN_OUT);
}

} // namespace qb
