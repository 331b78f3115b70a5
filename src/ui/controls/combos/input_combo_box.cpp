/*
 * Adapts the combo box to a large value field without a button, whose opening is delayed and can
 * be cancelled. It overrides the base's hooks for clicks, label and closing, and leaves the pop-up
 * itself to the base.
 */
#include "ui/controls/combos/input_combo_box.h"

#include "platform/input/mouse_event.h"
#include "ui/controls/combos/combo_box_button.h"
#include "ui/controls/combos/combo_box_list.h"
#include "ui/controls/combos/input_combo_box_list_renderer.h"

namespace qb {

namespace {

constexpr double OPEN_DELAY = 100;
constexpr double FONT_SIZE = 16;

} // namespace

InputComboBox::InputComboBox() {
    _fitsLabel = false;
    removeChild(_button);
    _textfield->applyFormat({.size = FONT_SIZE + TextField::SIZE_INCREASE});
    _list->setRendererClass(List::rowsOf<InputComboBoxListRenderer>());
}

void InputComboBox::draw() {
    // The base lays the field out beside a button, so the full-size layout must come after it.
    ComboBox::draw();
    _textfield->setPosition(0, 0);
    _textfield->setWidth(_width);
    _textfield->setHeight(_height);
}

void InputComboBox::clickHandler() {
    // A further click restarts the wait.
    _opening.cancel();
    _opening = delay(OPEN_DELAY, {this, &InputComboBox::open});
}

void InputComboBox::open() {
    // Without this check, a call while the list is open would still move its scroll position.
    if (opened())
        return;
    ComboBox::open();
    _list->scroll()->setScrollPosition(-ListRenderer::DEFAULT_HEIGHT * selectedIndex());
}

void InputComboBox::showChoice(const ComboBoxListRenderer& row) {
    // The row's formatted label would bring its own size into the large field.
    setLabel(row.label());
}

EventName<MouseEvent> InputComboBox::closingEvent() const {
    return MouseEvent::MOUSE_DOWN;
}

} // namespace qb
