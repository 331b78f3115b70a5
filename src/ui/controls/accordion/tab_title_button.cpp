/*
 * Draws the clickable title row of a tab: a background, a label centred vertically and an
 * invisible area for the pointer. The label is centred again whenever the text or the size
 * changes.
 */
#include "ui/controls/accordion/tab_title_button.h"

#include "base/numbers.h"
#include "ui/assets/accordion_tab_bg_blink.h"
#include "ui/core/text_field.h"

namespace qb {

namespace {
constexpr double LABEL_X = 14;
constexpr double DIMMED_TITLE_ALPHA = 0.4;
} // namespace

TabTitleButton::TabTitleButton()
    : Pressable(static_cast<Sprite&>(*this)), _bg(add<AccordionTabBgBlink>()),
      _txt(add<TextField>(AppFontNames::FREESET, 13, AppColors::GRAY_8, true)) {
    _txt->setX(LABEL_X);
    _txt->setMouseEnabled(false);
    _bg->setMouseEnabled(false);
    setButtonMode(true);
    setSize(100, 40);
}

const std::string& TabTitleButton::label() const {
    return _txt->text();
}

void TabTitleButton::setLabel(const std::string& label) {
    _txt->setText(label);
    centreLabel();
}

Color TabTitleButton::txtColor() const {
    return _txt->color();
}

void TabTitleButton::setTxtColor(Color color) {
    _txt->setColor(color);
}

// Turns off presses and mouse input together and dims only the label; the background keeps its
// look.
void TabTitleButton::setEnabled(bool enabled) {
    setPressEnabled(enabled);
    setMouseEnabled(enabled);
    setMouseChildren(enabled);
    _txt->setAlpha(enabled ? 1 : DIMMED_TITLE_ALPHA);
}

void TabTitleButton::draw() {
    const Rect whole{0, 0, _width, _height};
    setClipRect(whole);
    // The background and the label ignore the mouse, so this transparent fill is what makes the
    // whole row respond.
    graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(whole);
    _bg->setSize(_width, _height);
    centreLabel();
}

void TabTitleButton::centreLabel() {
    // In a row 38 high, a label 17 high lands at 10.5, rounded up to 11.
    _txt->setY(roundHalfUp((_height - _txt->height()) / 2));
}

} // namespace qb
