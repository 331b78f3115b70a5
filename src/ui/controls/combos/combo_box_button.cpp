/*
 * Draws a raised grey frame around an arrow that takes its coloured picture while active. Layout
 * follows the current size on each draw, so the owner may resize the button.
 */
#include "ui/controls/combos/combo_box_button.h"

#include "base/numbers.h"
#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/sunken_box.h"
#include "ui/core/app_colors.h"

namespace qb {

ComboBoxButton::ComboBoxButton() : _arrow(add<IconImage>(IconAssets::ARROW_DOWN_ICON_BW)) {}

void ComboBoxButton::build() {
    Container::build();
    setSize(40, 18);
}

void ComboBoxButton::setActive(bool active) {
    _active = active;
    _arrow->setIcon(active ? IconAssets::ARROW_DOWN_ICON_COLOR : IconAssets::ARROW_DOWN_ICON_BW);
}

void ComboBoxButton::draw() {
    graphics().clear().beginFill(AppColors::GRAY_2).drawRect(0, 0, _width, _height);
    drawRaisedFrame(graphics(), {_width, _height});
    // Whole pixels: an arrow 15 wide in a button of 40 goes from 12.5 to 13.
    _arrow->setPosition(roundHalfUp((_width - _arrow->width()) / 2), roundHalfUp((_height - _arrow->height()) / 2));
}

} // namespace qb
