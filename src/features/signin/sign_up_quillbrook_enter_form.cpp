/*
 * Builds a column of captioned text fields and checks what was typed into them. build() makes each
 * row through addRow(), which creates the column on first use and records the field in _rows, so
 * that hideErrors() reaches every one. checkInputs() tests the fields in a fixed order and leaves
 * at the first failure through failsWith(), which puts the message on that field. The getters of
 * the header serve only after build(), since the fields are empty references until then.
 */
#include "features/signin/sign_up_quillbrook_enter_form.h"

#include "base/text.h"
#include "features/signin/email_pattern.h"
#include "platform/display/display_event.h"
#include "ui/controls/inputs/text_input_with_error_message.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/soft_keyboard.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

#include <cmath>

namespace qb {
namespace {

constexpr double FIELD_X = 180;
constexpr double LABEL_GAP = 5;
// What is left at the right of a field: 200 - 180 = 20, which makes a field 600 - 180 - 20 = 400
// wide.
constexpr double FIELD_RIGHT_ROOM = 200 - FIELD_X;
constexpr int FONT_SIZE = 15;
constexpr double PROMPT_ALPHA = 0.4;
constexpr const char* EMAIL_CHARACTERS = "A-Za-z0-9_\\-.+@";

// Only spaces are taken out, so "   " is blank while "a b" is not.
bool isBlank(const std::string& text) {
    return replaceAll(text, " ", "").empty();
}

/// Empties a blank field, so that its message stands over its prompt.
bool failsWith(const Ref<TextInputWithErrorMessage>& field, const std::string& message, bool emptyIt) {
    if (emptyIt)
        field->setText("");
    field->showError(message);
    // The result is false in every case, so that checkInputs() can return the call itself.
    return false;
}

} // namespace

void SignUpQuillbrookEnterForm::build() {
    Container::build();
    _emailInput = addRow("Email:", "Type your email address");
    _emailInput->input()->setRestrict(EMAIL_CHARACTERS);
    _emailInput->setSoftKeyboardType(KeyboardType::EMAIL);
    _passwordInput = addRow("Enter password:", "Type a password");
    _passwordInput->setDisplayAsPassword(true);
    _repasswordInput = addRow("Re-enter password:", "Re-type your password");
    _repasswordInput->setDisplayAsPassword(true);
    _firstNameInput = addRow("First name:", "Type your first name");
    _lastNameInput = addRow("Last name:", "Type your last name");
    _companyNameInput = addRow("Company name:", "Type your account name (your company name)");
    // The field takes the focus once it has reached the stage, not while the form is still being
    // built.
    _emailInput->input()->on(DisplayEvent::ADDED_TO_STAGE, _emailInput.get(), &TextInput::setFocus);
    // Six rows of 25 with five gaps of 10 give a height of 200. ROWS has to match the number of
    // addRow() calls above.
    setSize(WIDTH, ROWS * ROW_HEIGHT + (ROWS - 1) * ROW_GAP);
    _column->setSize(_width, _height);
}

// A column of rows, each its caption against the right of the room before the fields and then the field.
Ref<TextInputWithErrorMessage> SignUpQuillbrookEnterForm::addRow(const std::string& label, const std::string& prompt) {
    if (!_column) {
        _column = add<VBox>();
        _column->setGap(ROW_GAP);
    }
    const auto caption = make<TextField>(AppFontNames::ARIAL, FONT_SIZE, AppColors::WHITE);
    caption->setText(label);
    const auto captionRoom = make<HBox>();
    captionRoom->setWholePixels(true);
    // The caption's room is 180 - 5 = 175 wide; with the row's gap of 5 after it, the field starts
    // at FIELD_X.
    captionRoom->setFixedWidth(FIELD_X - LABEL_GAP);
    captionRoom->setElements({make<EmptySpace>(), caption});

    const auto field = make<TextInputWithErrorMessage>(AppFontNames::ARIAL, FONT_SIZE);
    field->setName(prompt);
    field->setPromt(prompt);
    field->setPromtLabelAlpha(PROMPT_ALPHA);
    field->setSize(WIDTH - FIELD_X - FIELD_RIGHT_ROOM, ROW_HEIGHT);

    const auto row = make<HBox>();
    row->setWholePixels(true);
    row->setAlign(LayoutTypes::CENTER);
    row->setGap(LABEL_GAP);
    row->setFixedHeight(ROW_HEIGHT);
    row->setElements({captionRoom, field});
    _column->addChild(row);
    _rows.push_back(field);
    return field;
}

void SignUpQuillbrookEnterForm::hideErrors() {
    for (const Ref<TextInputWithErrorMessage>& row : _rows)
        row->hideError();
}

// The account name is asked for before the person's names, although it stands last.
bool SignUpQuillbrookEnterForm::checkInputs() {
    // A wrong address stays in its field, where it can be corrected; the checks below empty
    // theirs.
    if (!isEmail(_emailInput->text()))
        return failsWith(_emailInput, "Please enter correct email", false);
    if (isBlank(_passwordInput->text()))
        return failsWith(_passwordInput, "Please enter password", true);
    // The two texts are compared exactly, so "abc" and "abc " differ. Only the repeated password
    // is emptied then, and the first one stays.
    if (isBlank(_repasswordInput->text()) || _repasswordInput->text() != _passwordInput->text())
        return failsWith(_repasswordInput, "Please re-enter password", true);
    if (isBlank(_companyNameInput->text()))
        return failsWith(_companyNameInput, "Please enter account name(your company name)", true);
    if (isBlank(_firstNameInput->text()))
        return failsWith(_firstNameInput, "Please enter first name", true);
    if (isBlank(_lastNameInput->text()))
        return failsWith(_lastNameInput, "Please enter last name", true);
    return true;
}

} // namespace qb
