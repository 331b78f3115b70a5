/*
 * Shows an arrow picture turned to the button's direction, and takes the turned picture's size as
 * the button's own.
 */
#include "ui/kit/qb_scroll_bar_arrow_btn.h"

#include "platform/display/icon_image.h"
#include "ui/assets/skin_assets.h"

namespace qb {

constexpr Color SHADE = 0x0F1011;

void QbScrollBarArrowBtn::build() {
    ScrollBarArrowBtn::build();
    showPicture(SkinAssets::SCROLL_ARROW_UP);
}

void QbScrollBarArrowBtn::setBIGicons() {
    showPicture(SkinAssets::SCROLL_ARROW_UP_BIG);
}

void QbScrollBarArrowBtn::showPicture(const Icon& icon) {
    removeChildren();
    const auto picture = add<IconImage>(icon);
    picture->setRotation(degrees());
    const Rect turned = picture->getBounds(this);
    // Turning about its own origin can carry the picture to negative coordinates. Bounds that
    // start at -16 are moved by 16, which brings their corner to the button's origin.
    picture->setPosition(-turned.x, -turned.y);
    setWidth(turned.width);
    setHeight(turned.height);
}

void QbScrollBarArrowBtn::update() {
    graphics().clear().beginFill(SHADE, _shadeAlpha).drawRect(0, 0, _width - 1, _height);
}

} // namespace qb
