#include "ui/controls/checkbox.h"

#include "base/numbers.h"
#include "ui/controls/enabled_look.h"
#include "ui/controls/sunken_box.h"
#include "ui/core/default_sizes.h"

namespace qb {

Checkbox::Checkbox() : _icon(add<CheckBoxIcon>(AppColors::SKY_BLUE)), _iconActive(add<CheckBoxIcon>()) {
    _iconActive->setAlpha(0);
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
    _icon->setVisible(selected);
    _iconActive->setVisible(selected);
}

void Checkbox::setEnabled(bool enabled) {
    _enabled = enabled;
    applyEnabledLook(*this, enabled);
}

void Checkbox::draw() {
    drawSunkenBox(graphics().clear(), {_width, _height});
    for (const auto& tick : {_icon, _iconActive})
        tick->setPosition(roundHalfUp((_width - tick->width()) / 2) - 1, roundHalfUp((_height - tick->height()) / 2));
}

void Checkbox::onClick(MouseEvent& event) {
    event.stopImmediatePropagation();
    setSelected(!_selected);
    dispatchEvent(Event::SELECT);
}

} // namespace qb
