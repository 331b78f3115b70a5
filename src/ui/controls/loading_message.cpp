/*
 * Shows a picture and a label, both centred across the width. `build` makes them before it sets
 * the size, and `draw` places them from the current size: one is centred vertically and the other
 * is placed relative to it.
 */
#include "ui/controls/loading_message.h"

#include "platform/display/icon_image.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/assets/skin_assets.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr double DEFAULT_SIDE = 100;
constexpr double LOGO_TO_LABEL = 10;
constexpr double RING_ABOVE_LABEL = 20;

// Rounds down to whole pixels: a size of 33 in 100 gives 33, and 105 in 100 gives -3, so what is
// too large sticks out on both sides.
double centered(double room, double size) {
    return std::floor((room - size) / 2);
}

} // namespace

LoadingMessage::LoadingMessage(bool showLogo) : _showLogo(showLogo) {}

void LoadingMessage::build() {
    Container::build();
    if (_showLogo)
        _picture = add<IconImage>(SkinAssets::SPLASH_LOGO);
    else
        _picture = add<BusyRingMc>();
    _label = add<TextField>(AppFontNames::ARIAL, 12, AppColors::GRAY_8, true);
    _label->setText("Loading...");
    setSize(DEFAULT_SIDE, DEFAULT_SIDE);
}

void LoadingMessage::draw() {
    _picture->setX(centered(_width, _picture->width()));
    _label->setX(centered(_width, _label->width()));
    if (_showLogo) {
        _picture->setY(centered(_height, _picture->height()));
        _label->setY(_picture->y() + _picture->height() + LOGO_TO_LABEL);
    } else {
        _label->setY(centered(_height, _label->height()));
        _picture->setY(_label->y() - RING_ABOVE_LABEL);
    }
}

} // namespace qb
