/*
 * Joins an input to the press behaviour: its entry is read-only, enabling sets both halves, and
 * the focus goes to the control itself, whose showFocus(bool) turns the input's ring on or off.
 */
#include "ui/controls/inputs/date_text.h"

#include "platform/display/stage.h"

namespace qb {

DateText::DateText(const std::string& font, int size) : TextInput(font, size), Pressable(static_cast<Sprite&>(*this)) {
    setEditable(false);
}

void DateText::setEnabled(bool enabled) {
    TextInput::setEnabled(enabled);
    setPressEnabled(enabled);
}

void DateText::focusByKeyboard() {
    if (Stage* const root = stage())
        root->setFocus(Ref<DisplayObject>(this));
}

void DateText::showFocus(bool focused) {
    if (focused)
        TextInput::showFocus();
    else
        TextInput::hideFocus();
}

void DateText::activateByKey() {
    if (onActivate)
        onActivate();
}

} // namespace qb
