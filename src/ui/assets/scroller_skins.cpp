/*
 * Gives both arrow buttons the same layout through one helper, which differs only in the arrow
 * passed to it.
 */
#include "ui/assets/scroller_skins.h"

#include "platform/display/icon_image.h"
#include "ui/assets/skin_assets.h"

namespace qb {

namespace {

constexpr double ARROW_HEIGHT = 14;

void showArrow(Sprite& button, const Icon& arrow) {
    // Alpha 0 keeps this invisible, yet the button covers the full 10 by 14 px.
    button.graphics().beginFill(AppColors::BLACK, 0).drawRect(0, 0, SCROLLER_THICKNESS, ARROW_HEIGHT);
    // A 10 px arrow gets (14 - 10) / 2 = 2.
    button.add<IconImage>(arrow)->setY((ARROW_HEIGHT - arrow.height) / 2);
}

} // namespace

ScrollerButtonUpSkin::ScrollerButtonUpSkin() {
    showArrow(*this, SkinAssets::SCROLL_ARROW_UP);
}

ScrollerButtonDownSkin::ScrollerButtonDownSkin() {
    showArrow(*this, SkinAssets::SCROLL_ARROW_DOWN);
}

} // namespace qb
