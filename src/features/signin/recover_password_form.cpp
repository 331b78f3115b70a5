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
#include "ui/core/soft_keyboard.h"
#include "ui/core/text_field.h"
#include "ui/core/text_input_event.h"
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
    WindowManager::createWindow(form, {.showCloseButton = false});
    return form;
}

void RecoverPasswordForm::build() {
    Container::build();
    const auto note = add<TextField>(AppFontNames::ARIAL, NOTE_FONT_SIZE, AppColors::TEXT);
    note->setText("To reset your password please enter your email address below.");
    note->setPosition(MARGIN, MARGIN);

    _email = add<TextInputWithErrorMessage>(AppFontNames::ARIAL, FIELD_FONT_SIZE);
    _email->setName("recoverEmail");
    _email->setPromt("Type your email");
    _email->setPromtLabelColor(AppColors::SECONDARY_TEXT);
    _email->setSoftKeyboardType(KeyboardType::EMAIL);
    _email->setText(_startEmail);
    _email->setPosition(MARGIN, note->y() + note->height() + TEXT_TO_FIELD);
    _email->setSize(SIZE.width - 2 * MARGIN, FIELD_HEIGHT);
    _email->on(TextInputEvent::ENTER, this, &RecoverPasswordForm::submit);
    _email->input()->on(DisplayEvent::ADDED_TO_STAGE, _email.get(), &TextInput::setFocus);

    const double buttonsY = SIZE.height - MARGIN - RESET_BUTTON.height;
    const auto cancel = add<Button>("Cancel");
    cancel->setSize(CANCEL_BUTTON.width, CANCEL_BUTTON.height);
    cancel->setPosition(SIZE.width - MARGIN - CANCEL_BUTTON.width, buttonsY);
    cancel->on(MouseEvent::CLICK, this, &RecoverPasswordForm::close);

    const auto reset = add<Button>("Reset Password");
    reset->setSize(RESET_BUTTON.width, RESET_BUTTON.height);
    reset->setPosition(cancel->x() - BUTTON_GAP - RESET_BUTTON.width, buttonsY);
    reset->on(MouseEvent::CLICK, this, &RecoverPasswordForm::submit);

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
    if (answer.ok())
        Alert::show(escaped(answer.statusMessage));
    else
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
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
