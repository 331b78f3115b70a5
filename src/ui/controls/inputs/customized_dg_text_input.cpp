/*
 * Lays a large faint word behind the text of an input and stretches a texture under both. The word
 * is refitted whenever it changes and whenever the background is redrawn, so it follows the size
 * of the box. Focus hides it, and losing the focus brings it back only if the entry is empty.
 */
#include "ui/controls/inputs/customized_dg_text_input.h"

#include "platform/display/bitmap_data.h"
#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/sunken_box.h"

#include <cmath>

namespace qb {

namespace {

constexpr int LARGEST_WATERMARK = 24;
constexpr int SMALLEST_WATERMARK = 5;

} // namespace

CustomizedDGTextInput::CustomizedDGTextInput(const std::string& font, int size, int numberOfLines)
    : TextInput(font, size, numberOfLines),
      _lll(make<TextField>(AppFontNames::ARIAL, LARGEST_WATERMARK, AppColors::WHITE)) {
    _innerHightlight = true;
    _lll->setAlpha(0.2);
    _lll->setTextAlign(TextAlign::CENTER);
    _lll->setWordWrap(true);
    _lll->setMouseEnabled(false);
    // Index 0 puts it beneath the entry, which the base constructor has already added.
    addChildAt(_lll, 0);
}

void CustomizedDGTextInput::setWatermark(const std::string& text) {
    _lll->setText(text);
    fitWatermark();
}

void CustomizedDGTextInput::drawBg() {
    const auto texture = IconImage::toBitmap(IconAssets::TF_BACKGROUND);
    const auto stretch = Matrix::scaling(_width / texture->width(), _height / texture->height());
    graphics().beginBitmapFill(texture, stretch).drawRect(0, 0, _width, _height);
    drawSunkenFrame(graphics(), {_width, _height});
    fitWatermark();
}

void CustomizedDGTextInput::fitWatermark() {
    _lll->setWidth(_width);
    // Stops at the first size whose wrapped text fits the height. If none does, size 5 stays and
    // the y below turns negative, which spreads the overflow above and below.
    for (int size = LARGEST_WATERMARK; size >= SMALLEST_WATERMARK; --size) {
        _lll->applyFormat({.size = size});
        if (_lll->height() <= _height)
            break;
    }
    _lll->setY(std::trunc((_height - _lll->height()) / 2));
}

void CustomizedDGTextInput::showFocus() {
    TextInput::showFocus();
    _lll->setVisible(false);
}

void CustomizedDGTextInput::hideFocus() {
    TextInput::hideFocus();
    _lll->setVisible(text().empty());
}

} // namespace qb
