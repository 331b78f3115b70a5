/*
 * Shows a picture of fixed height and, from a count of two on, the number below it with a short
 * tick line.
 */
#include "features/viewers/controls/drawing_bookmark.h"

#include "base/numbers.h"
#include "platform/display/icon_image.h"
#include "ui/assets/vp_icon_assets.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double COUNT_FONT_SIZE = 8;
constexpr double COUNT_X = -1;
constexpr double TICK_X = 2;
constexpr double TICK_LENGTH = 5;

} // namespace

DrawingBookmark::DrawingBookmark(unsigned frame, std::string type) : _frame(frame), _type(std::move(type)) {}

void DrawingBookmark::build() {
    setName("bookmark");
    setButtonMode(true);
    showPicture();
}

// Every type shows the same picture; a new type puts a fresh one in place.
void DrawingBookmark::showPicture() {
    // Without this, each setType would leave the former picture underneath.
    if (_picture)
        removeChild(_picture);
    _picture = make<IconImage>(VPIconAssets::DRAWING_FRAME_ICON);
    _picture->setHeight(HEIGHT);
    // Has to follow setHeight, whose vertical scale it copies to keep the proportions: a picture
    // 94 high gets 0.5 both ways.
    _picture->setScaleX(_picture->scaleY());
    // Index 0 keeps a picture replaced later behind the count text.
    addChildAt(_picture, 0);
}

void DrawingBookmark::setType(const std::string& type) {
    _type = type;
    showPicture();
}

void DrawingBookmark::setCount(unsigned count) {
    _count = count;
    // Clearing comes before the early return, so going from 3 to 1 erases the tick as well as the
    // number.
    graphics().clear();
    if (count < 2) {
        // The exchange empties the member, so countText() is null again and a later count of two
        // or more makes a new field.
        if (_countText)
            removeChild(std::exchange(_countText, nullptr));
        return;
    }
    if (!_countText) {
        _countText = add<TextField>("ArialE", COUNT_FONT_SIZE, AppColors::SECONDARY_TEXT);
        _countText->setName("bookmarkCount");
        _countText->setMouseEnabled(false);
        _countText->setPosition(COUNT_X, HEIGHT);
    }
    _countText->setText(numberText(count));
    graphics().lineStyle(1, AppColors::SECONDARY_TEXT).moveTo(TICK_X, HEIGHT).lineTo(TICK_X, HEIGHT + TICK_LENGTH);
}

} // namespace qb
