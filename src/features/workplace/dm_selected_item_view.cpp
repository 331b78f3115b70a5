/*
 * Draws a rounded strip with one line of text and fades it in and out. show() and hide() share a
 * flag that flips when a fade begins, not when it ends, so a repeated call does nothing and an
 * opposite one takes over at once.
 */
#include "features/workplace/dm_selected_item_view.h"

#include "platform/tween/tween.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr Size DEFAULT_SIZE{100, 20};
constexpr double CORNER = 10;
constexpr double TEXT_LEFT = 15;
constexpr double TEXT_RIGHT = 3;
constexpr double TEXT_HEIGHT = 18;
constexpr double FADE_IN_SECONDS = 0.4;
constexpr double FADE_OUT_SECONDS = 0.3;

} // namespace

void DMSelectedItemView::build() {
    Container::build();
    // Clicks pass through the label to whatever lies beneath it.
    setMouseEnabled(false);
    setMouseChildren(false);
    _text = add<TextField>(AppFontNames::ARIAL, 11, AppColors::ACCENT, true, AutoSize::NONE);
    _text->setHeight(TEXT_HEIGHT);
    setSize(DEFAULT_SIZE.width, DEFAULT_SIZE.height);
}

const std::string& DMSelectedItemView::label() const {
    return _text->text();
}

void DMSelectedItemView::setLabel(const std::string& label) {
    _text->setText(label);
}

void DMSelectedItemView::show() {
    if (!std::exchange(_hiden, false))
        return;
    // A finished hide() has switched visibility off, so the fade would not be seen without this.
    setVisible(true);
    Tween::to(this, FADE_IN_SECONDS).overwrite().alpha(1).ease(Ease::LINEAR);
}

void DMSelectedItemView::hide(bool animation) {
    if (std::exchange(_hiden, true))
        return;
    Tween fade =
        Tween::to(this, FADE_OUT_SECONDS).overwrite().alpha(0).ease(Ease::LINEAR).onComplete({this, [this] {
                                                                                                  setVisible(false);
                                                                                              }});
    if (!animation)
        fade.complete();
}

void DMSelectedItemView::draw() {
    graphics().clear().beginFill(AppColors::GRAY_2).drawRoundRect(0, 0, _width, _height, CORNER);
    _text->setWidth(_width - TEXT_LEFT - TEXT_RIGHT);
    // Centred on a whole pixel: at the default 100 by 20 the text is 82 wide and stands 1 from the
    // top.
    _text->setPosition(TEXT_LEFT, std::round((_height - _text->height()) / 2));
}

} // namespace qb
