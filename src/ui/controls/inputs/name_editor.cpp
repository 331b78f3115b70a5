/*
 * Edits a short text between an Ok and a Cancel button. Typing stays in the entry until Ok or
 * Enter copies it to the stored text and announces it. Cancel or Escape empties both before its
 * event goes out, so the owner must set the text again for the next edit.
 */
#include "ui/controls/inputs/name_editor.h"

#include "platform/display/display_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/default_sizes.h"

namespace qb {

namespace {

constexpr double CANCEL_WIDTH = 55;
constexpr double ROW_HEIGHT = DefaultSizes::INPUT_HEIGHT;
/// Puts the text on a line with the buttons' labels.
constexpr double TEXT_OFFSET = 7;

} // namespace

NameEditor::NameEditor() : _input(add<TextInput>()), _editBtn(add<Button>("Ok")), _cancelBtn(add<Button>("Cancel")) {
    _input->setInputTextOffsetY(TEXT_OFFSET);
    _editBtn->setHeight(ROW_HEIGHT);
    _cancelBtn->setSize(CANCEL_WIDTH, ROW_HEIGHT);
    _editBtn->on(MouseEvent::CLICK, this, &NameEditor::apply);
    _cancelBtn->on(MouseEvent::CLICK, this, &NameEditor::cancel);
    _input->on(TextInputEvent::ENTER, this, &NameEditor::apply);
    _input->on(TextInputEvent::ESCAPE, this, &NameEditor::cancel);
    // Listens on the entry itself, so the focus is asked for when the entry has reached the stage.
    _input->input()->on(DisplayEvent::ADDED_TO_STAGE, _input.get(), &TextInput::setFocus);
}

void NameEditor::setText(const std::string& text) {
    _text = text;
    _input->setText(text);
}

void NameEditor::draw() {
    graphics().clear().beginFill(AppColors::GRAY_2, 0.9).drawRect(0, 0, _width, _height);
    const double top = _height - ROW_HEIGHT;
    _input->setSize(_width - 2, ROW_HEIGHT);
    _input->setPosition(1, top);
    _editBtn->setPosition(_width, top);
    // Leaves a gap of 1 beside the editor: at its width of 55, Cancel stands at x -56.
    _cancelBtn->setPosition(-1 - _cancelBtn->width(), top);
}

void NameEditor::apply() {
    _text = _input->text();
    dispatchEvent(NameEditorEvent::APPLY_EDIT, _text);
}

void NameEditor::cancel() {
    setText({});
    dispatchEvent(NameEditorEvent::CANCEL_EDIT);
}

} // namespace qb
