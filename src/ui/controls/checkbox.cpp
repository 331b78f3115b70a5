/*
 * Keeps a ticked state and shows it with two overlaid ticks in a sunken box. A click flips the
 * state through `setSelected`, which also serves code, and only the click path announces the
 * change. The ticks are made once, on the first selection or the first request for them.
 */
#include "ui/controls/checkbox.h"

#include "base/numbers.h"
#include "ui/controls/enabled_look.h"
#include "ui/controls/sunken_box.h"
#include "ui/core/default_sizes.h"

namespace qb {

Checkbox::Checkbox() : Pressable(static_cast<Sprite&>(*this)) {
    setButtonMode(true);
    setMouseChildren(false);
    on(MouseEvent::CLICK, this, &Checkbox::onClick);
}

void Checkbox::build() {
    Container::build();
    setSelected(false);
    setSize(DefaultSizes::CHECKBOX_HEIGHT, DefaultSizes::CHECKBOX_HEIGHT);
}

void Checkbox::setSelected(bool selected) {
    _selected = selected;
    if (selected)
        makeTicks();
    // Clearing a box whose ticks were never made leaves it without them.
    if (!_icon)
        return;
    _icon->setVisible(selected);
    _iconActive->setVisible(selected);
}

void Checkbox::makeTicks() {
    if (_icon)
        return;
    // Beneath anything that an owner adds to the box.
    _icon = make<CheckBoxIcon>(AppColors::ACCENT);
    _iconActive = make<CheckBoxIcon>();
    addChildAt(_icon, 0);
    addChildAt(_iconActive, 1);
    _iconActive->setAlpha(0);
    _icon->setVisible(_selected);
    _iconActive->setVisible(_selected);
    placeTicks();
}

void Checkbox::setEnabled(bool enabled) {
    setPressEnabled(enabled);
    applyEnabledLook(*this, enabled);
}

void Checkbox::draw() {
    drawSunkenBox(graphics().clear(), {_width, _height});
    if (_icon)
        placeTicks();
}

void Checkbox::placeTicks() {
    // In a box of 30 by 30, a tick of 18 by 20 lands at 5, 5: centred, then one pixel to the left.
    for (const auto& tick : {_icon, _iconActive})
        tick->setPosition(roundHalfUp((_width - tick->width()) / 2) - 1, roundHalfUp((_height - tick->height()) / 2));
}

void Checkbox::onClick(MouseEvent& event) {
    // Stopped first, so that parents hear `Event::SELECT` and not the click as well.
    event.stopImmediatePropagation();
    setSelected(!_selected);
    dispatchEvent(Event::SELECT);
}

} // namespace qb
