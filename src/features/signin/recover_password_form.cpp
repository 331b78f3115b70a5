/*
 * Asks for an address, has the service start a password reset for it, and shows the reply. build()
 * lays out the form and leads both Enter and the button to submit(), which checks the address and
 * sends it; onAnswer() shows the result and closes the window, whether the reset worked or not.
 * Cancel and Escape end in the same close().
 */
#include "features/signin/recover_password_form.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/signin/email_pattern.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input_with_error_message.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/soft_keyboard.h"
#include "ui/core/text_field.h"
#include "ui/core/text_input_event.h"
#include "ui/core/v_box.h"
#include "ui/windows/alert.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double MARGIN = 10;
constexpr double TEXT_TO_FIELD = 20;
constexpr double FIELD_HEIGHT = 30;
constexpr int FIELD_FONT_SIZE = 20;
constexpr int NOTE_FONT_SIZE = 10;
constexpr Size RESET_BUTTON{120, 50};
constexpr Size CANCEL_BUTTON{80, 50};
constexpr double BUTTON_GAP = 10;

} // namespace

Ref<RecoverPasswordForm> RecoverPasswordForm::open(const std::string& email) {
    const auto form = make<RecoverPasswordForm>(email);
    // Without a close button the window is left through Cancel, Escape or the answer of the
    // service.
    WindowManager::createWindow(form, {.showCloseButton = false});
    return form;
}

void RecoverPasswordForm::build() {
    Container::build();
    const auto note = make<TextField>(AppFontNames::ARIAL, NOTE_FONT_SIZE, AppColors::TEXT);
    note->setText("To reset your password please enter your email address below.");

    _email = make<TextInputWithErrorMessage>(AppFontNames::ARIAL, FIELD_FONT_SIZE);
    _email->setName("recoverEmail");
    _email->setPromt("Type your email");
    _email->setPromtLabelColor(AppColors::SECONDARY_TEXT);
    _email->setSoftKeyboardType(KeyboardType::EMAIL);
    // Whatever stood in the e-mail field of the sign-in screen, which may be empty or half an
    // address; it is checked on submit, not here.
    _email->setText(_startEmail);
    _email->setHAlign(LayoutTypes::JUSTIFY);
    _email->setFixedHeight(FIELD_HEIGHT);
    _email->on(TextInputEvent::ENTER, this, &RecoverPasswordForm::submit);
    // Waits for the input to reach the stage, so the user can type as soon as the window is shown.
    _email->input()->on(DisplayEvent::ADDED_TO_STAGE, _email.get(), &TextInput::setFocus);

    const auto reset = make<Button>("Reset Password");
    reset->setSize(RESET_BUTTON.width, RESET_BUTTON.height);
    reset->on(MouseEvent::CLICK, this, &RecoverPasswordForm::submit);
    const auto cancel = make<Button>("Cancel");
    cancel->setSize(CANCEL_BUTTON.width, CANCEL_BUTTON.height);
    cancel->on(MouseEvent::CLICK, this, &RecoverPasswordForm::close);

    // The buttons keep to the right of the foot, which the space left above them pushes to the bottom.
    const auto foot = make<HBox>();
    foot->setGap(BUTTON_GAP);
    foot->setHAlign(LayoutTypes::JUSTIFY);
    foot->setElements({make<EmptySpace>(), reset, cancel});

    const auto column = add<VBox>();
    column->setPadding(MARGIN);
    // The empty space before the foot takes the height that is left, so the column has to get its
    // fixed size below for the buttons to reach the bottom.
    column->setElements({note, EmptySpace::getHSpace(TEXT_TO_FIELD), _email, make<EmptySpace>(), foot});
    column->setSize(SIZE.width, SIZE.height);
    setSize(SIZE.width, SIZE.height);
}

void RecoverPasswordForm::submit() {
    if (!isEmail(_email->text()))
        return _email->showError("Please enter correct email");
    // Keys do not send it again while the answer is awaited, as the pointer cannot: a second password would void the
    // first one mailed.
    Stage::instance().setFocus(nullptr);
    amfService().addRequest(AMFServiceMethod::RECOVER_PASSWORD, {this, &RecoverPasswordForm::onAnswer}, {},
                            _email->text());
}

void RecoverPasswordForm::onAnswer(const AMFResult& answer) {
    // A good answer is shown in the service's own words, escaped because Alert takes rich text.
    if (answer.ok())
        Alert::show(escaped(answer.statusMessage));
    else
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    // Closes this form's own window, not the message just shown. Another try after a failure
    // starts from a new form.
    close();
}

bool RecoverPasswordForm::dismiss() {
    close();
    return true;
}

void RecoverPasswordForm::close() {
    WindowManager::removeWindow(window());
}

} // namespace qb
