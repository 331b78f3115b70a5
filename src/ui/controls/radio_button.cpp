/*
 * Draws a ring with a dot that shows only while the button is selected. A click, or the click that
 * Pressable makes from Enter or Space, selects it and announces that once.
 */
#include "ui/controls/radio_button.h"

#include "base/numbers.h"
#include "ui/core/circle_shape.h"

namespace qb {

namespace {
constexpr double SIDE = 30;
constexpr double DOT_RADIUS = 7;
constexpr double RING_THICKNESS = 2;
} // namespace

RadioButton::RadioButton()
    : Pressable(static_cast<Sprite&>(*this)), _circle(add<CircleShape>(DOT_RADIUS, AppColors::GRAY_7)) {
    setMouseChildren(false);
    on(MouseEvent::CLICK, this, &RadioButton::onClick);
}

// Turning the mouse off stops real clicks, which onClick does not check for; the press part stops
// the keys.
void RadioButton::setEnabled(bool enabled) {
    setMouseEnabled(enabled);
    setPressEnabled(enabled);
}

void RadioButton::showHover(bool over) {
    _circle->setColor(over ? AppColors::ACCENT : AppColors::GRAY_7);
}

// Ends deselected, so a selection made before build runs does not last.
void RadioButton::build() {
    Container::build();
    setSelected(false);
    setSize(SIDE, SIDE);
}

void RadioButton::setSelected(bool selected) {
    _selected = selected;
    _circle->setVisible(selected);
    setButtonMode(!selected);
}

void RadioButton::draw() {
    // At width 30 the radius is 14 and the centre 15; the line, 2 thick, then reaches exactly from
    // 0 to 30.
    const int radius = toInt((_width - RING_THICKNESS) / 2);
    graphics().clear().lineStyle({.thickness = RING_THICKNESS, .color = AppColors::GRAY_7, .scales = false});
    graphics().beginFill(AppColors::GRAY_3).drawCircle(radius + 1, radius + 1, radius);
    _circle->setPosition(toInt(_width / 2 - DOT_RADIUS), toInt(_height / 2 - DOT_RADIUS));
}

void RadioButton::onClick() {
    if (_selected)
        return;
    setSelected(true);
    dispatchEvent(Event::SELECT);
}

} // namespace qb
