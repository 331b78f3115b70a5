/*
 * Builds a push button from a halo, a background, a label and an optional icon. Changes of size,
 * text, weight or icon all end in `placeContent`, the one place that lays out the label. Hover and
 * focus are kept as separate flags, and `showHalo` fades the halo in or out from the two together.
 */
#include "ui/controls/button.h"

#include "base/numbers.h"
#include "platform/tween/tween.h"
#include "ui/assets/button_bg.h"
#include "ui/controls/enabled_look.h"
#include "ui/core/default_sizes.h"

namespace qb {

namespace {
constexpr double GLOW_SECONDS = 0.3;
} // namespace

Button::Button(int fontSize) : Button(std::string(), fontSize) {}

Button::Button(const std::string& label, int fontSize)
    : Pressable(static_cast<Sprite&>(*this)), _glow(add<Shape>()), _bg(add<ButtonBg>()),
      _text(add<TextField>(AppFontNames::ARIAL, fontSize, AppColors::GRAY_8, false, AutoSize::NONE)) {
    _glow->setMouseEnabled(false);
    // The halo starts one pixel up and left and is drawn two pixels larger, so for a button of 100
    // by 30 it is 102 by 32 and shows one pixel on each side. Changing one of the two numbers
    // means changing the other.
    _glow->setPosition(-1, -1);
    _glow->setAlpha(0);
    _text->setTextAlign(TextAlign::CENTER);
    _text->setText(label);
    setButtonMode(true);
    // Mouse events then come from the button itself and not from its parts.
    setMouseChildren(false);
}

void Button::build() {
    Container::build();
    setSize(DefaultSizes::BUTTON_HEIGHT, DefaultSizes::BUTTON_HEIGHT);
}

void Button::setLabel(const std::string& label) {
    _text->setText(label);
    placeContent();
}

void Button::setBold() {
    _text->applyFormat({.bold = true});
    placeContent();
}

void Button::setIcon(const Ref<DisplayObject>& icon) {
    // The old icon leaves as the new one takes its place; a null icon just removes it and centres
    // the label again.
    removeChild(std::exchange(_icon, icon));
    if (_icon)
        addChild(_icon)->setX(PADDING);
    _text->setTextFormat({.align = _icon ? TextAlign::LEFT : TextAlign::CENTER});
    placeContent();
}

// Disabling fades the halo directly instead of through `showHalo`, because `_focused` may still be
// set and would light it again.
void Button::setEnabled(bool enabled) {
    setPressEnabled(enabled);
    applyEnabledLook(*this, enabled);
    // A form that saved from the keyboard disables the button that keeps its focus.
    if (!enabled && _glow->alpha() > 0)
        hideGlow();
}

void Button::setGlowColor(Color color) {
    _glowColor = color;
    // Recolours the fill and the filter but leaves the alpha alone, so a hidden halo stays hidden.
    drawGlow();
}

void Button::draw() {
    _bg->setSize(_width, _height);
    drawGlow();
    placeContent();
}

void Button::placeContent() {
    if (_icon)
        _icon->setY(std::max(PADDING, toInt((_height - _icon->height()) / 2)));
    // With an icon, the label starts after the icon and a padding on both sides of it; without
    // one, after a single padding.
    const double left = _icon ? _icon->width() + 2 * PADDING : PADDING;
    _text->setWidth(_width - left - PADDING);
    // The height has to be fitted before the next line centres the label by it.
    _text->setHeight(_text->fittingHeight());
    _text->setPosition(left, roundHalfUp((_height - _text->height()) / 2) - 1);
}

void Button::showHover(bool over) {
    _hovered = over;
    showHalo();
}

// The halo is its focus look too, and shows while either the pointer or the focus is there.
void Button::showFocus(bool focused) {
    _focused = focused;
    showHalo();
}

void Button::showHalo() {
    _hovered || _focused ? showGlow() : hideGlow();
}

void Button::drawGlow() {
    _glow->graphics().clear().beginFill(_glowColor).drawRect(0, 0, _width + 2, _height + 2);
    _glow->setFilters({GlowFilter{.color = _glowColor, .alpha = 0.9}});
}

void Button::showGlow() {
    Tween::to(_glow, GLOW_SECONDS).alpha(1).ease(Ease::CUBIC_IN);
}

void Button::hideGlow() {
    Tween::to(_glow, GLOW_SECONDS).alpha(0).ease(Ease::CUBIC_OUT);
}

} // namespace qb
