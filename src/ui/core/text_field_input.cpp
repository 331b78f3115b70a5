/*
 * Builds an editable field of fixed size, and asks the stage it is on for the focus and the soft
 * keyboard.
 */
#include "ui/core/text_field_input.h"

#include "platform/display/stage.h"

namespace qb {

TextFieldInput::TextFieldInput(const std::string& font, double size, Color color)
    : TextField(font, size, color, false, AutoSize::NONE) {
    TextField::setType(TextFieldType::INPUT);
    setSelectable(true);
}

void TextFieldInput::setFocus() {
    Stage* const root = stage();
    if (!root)
        return;
    root->setFocus(this);
    root->requestSoftKeyboard();
}

} // namespace qb
