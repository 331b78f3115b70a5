/*
 * Keeps two images in one spot and switches between them by visibility, so changing the look needs
 * no new image.
 */
#include "features/messenger/rows/row_icon.h"

#include "base/numbers.h"
#include "platform/display/icon_image.h"
#include "platform/display/sprite.h"

namespace qb {
namespace {

constexpr double CAPTION_GAP = 8;

} // namespace

RowIcon::RowIcon(const Icon& normal, const Icon& lit) : _normal(make<IconImage>(normal)), _lit(make<IconImage>(lit)) {}

void RowIcon::addTo(Sprite& row, double scale) {
    // The normal image is added first and so lies beneath the lit one, which lowest() relies on.
    for (const Ref<IconImage>& icon : {_normal, _lit}) {
        row.addChild(icon);
        icon->setScaleX(scale);
        icon->setScaleY(scale);
    }
    _lit->setVisible(false);
}

void RowIcon::setLit(bool lit) {
    _normal->setVisible(!lit);
    _lit->setVisible(lit);
}

void RowIcon::hide() {
    _normal->setVisible(false);
    _lit->setVisible(false);
}

void RowIcon::place(double height) {
    for (const Ref<IconImage>& icon : {_normal, _lit})
        icon->setPosition(LEFT, roundHalfUp((height - icon->height()) / 2));
}

// Measured from the normal image even while the lit one shows, so the caption does not jump: an
// image 16 wide gives 10 + 16 + 8 = 34.
double RowIcon::captionX() const {
    return LEFT + _normal->width() + CAPTION_GAP;
}

} // namespace qb
