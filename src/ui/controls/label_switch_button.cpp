/*
 * Joins a label and a switch in a rounded frame, side by side or with the label on top. The
 * switch's change is announced again from this control, so owners need not reach inside. draw()
 * works out both places from the current size.
 */
#include "ui/controls/label_switch_button.h"

#include "base/numbers.h"
#include "ui/controls/enabled_look.h"
#include "ui/core/text_field.h"

namespace qb {

namespace {
constexpr double MARGIN = 5;
constexpr double LABEL_HEIGHT = 20;
constexpr double STACKED_HEIGHT = 46;
constexpr double CORNER = 3;
constexpr Size ROW_SIZE{200, 37};
constexpr Size STACKED_SIZE{100, 57};
} // namespace

LabelSwitchButton::LabelSwitchButton(bool labelPlaceTop)
    : _text(add<TextField>(AppFontNames::ARIAL, 11, AppColors::GRAY_8)), _btn(add<SwitchButton>()),
      _labelPlaceTop(labelPlaceTop) {
    _btn->on(Event::CHANGE, this, [this] { dispatchEvent(Event::CHANGE); });
}

void LabelSwitchButton::build() {
    Container::build();
    const Size size = _labelPlaceTop ? STACKED_SIZE : ROW_SIZE;
    setSize(size.width, size.height);
}

const std::string& LabelSwitchButton::label() const {
    return _text->text();
}

void LabelSwitchButton::setLabel(const std::string& label) {
    _text->setText(label);
}

void LabelSwitchButton::setEnabled(bool enabled) {
    _enabled = enabled;
    setMouseChildren(enabled);
    applyEnabledLook(*this, enabled);
}

void LabelSwitchButton::draw() {
    if (_labelPlaceTop) {
        _text->setClipRect(Rect{0, 0, _width - 2 * MARGIN, LABEL_HEIGHT});
        // Centres label and switch as one block: at a height of 57 the label starts at 6 and the
        // switch at 26.
        _text->setPosition(MARGIN, roundHalfUp((_height - STACKED_HEIGHT) / 2));
        _btn->setWidth(_width - 2 * MARGIN);
        _btn->setPosition(MARGIN, _text->y() + LABEL_HEIGHT);
    } else {
        // The three margins are left of the label, between the two, and right of the switch. A
        // longer label is cut off before it reaches the switch.
        _text->setClipRect(Rect{0, 0, _width - _btn->width() - 3 * MARGIN, LABEL_HEIGHT});
        _text->setPosition(MARGIN, roundHalfUp((_height - LABEL_HEIGHT) / 2));
        _btn->setPosition(_width - _btn->width() - MARGIN, roundHalfUp((_height - _btn->height()) / 2));
    }
    graphics().clear().lineStyle(1, AppColors::GRAY_5).beginFill(AppColors::GRAY_4);
    // One less than the size leaves room for the line's own width.
    graphics().drawRoundRect(0, 0, _width - 1, _height - 1, CORNER);
}

} // namespace qb
