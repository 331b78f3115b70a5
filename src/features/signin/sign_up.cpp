#include "features/signin/sign_up.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/signin/sign_up_google.h"
#include "features/signin/sign_up_quillbrook_enter_form.h"
#include "features/signin/terms_window.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input_with_error_message.h"
#include "ui/core/text_field.h"
#include "ui/core/text_input_event.h"
#include "ui/windows/window_manager.h"

#include <cmath>

namespace qb {
namespace {

constexpr double GOOGLE_Y = 20;
constexpr double SEPARATOR_Y = 80;
constexpr double SEPARATOR_INSET = 20;
constexpr double SEPARATOR_GAP = 40;
constexpr double FORM_Y = 100;
constexpr double FORM_TO_BUTTON = 10;
constexpr Size BUTTON{200, 40};
constexpr double ICON_SIDE = 36;
constexpr int BUTTON_FONT_SIZE = 14;
constexpr double TERMS_BOTTOM = 20;

} // namespace

Ref<SignUp> SignUp::open(EmailHandler onSignedUp, GoogleHandler onGoogleSignUp) {
    const auto signUp = make<SignUp>(std::move(onSignedUp), std::move(onGoogleSignUp));
    WindowManager::createWindow(signUp);
    return signUp;
}

void SignUp::build() {
    Container::build();
    addGoogleSignUp();
    _form = add<SignUpQuillbrookEnterForm>();
    _form->setY(FORM_Y);
    // Tab leads from field to field down to the last, where Enter signs up as it signs in on the sign-in screen.
    _form->companyNameInput()->on(TextInputEvent::ENTER, this, [this] {
        Stage::instance().setFocus(nullptr);
        submit();
    });

    const auto button = add<Button>("Sign Up", BUTTON_FONT_SIZE);
    const auto logo = make<IconImage>(IconAssets::QUILLBROOK_BUTTON_ICON);
    logo->scaleToWidth(ICON_SIDE);
    button->setIcon(logo);
    button->setSize(BUTTON.width, BUTTON.height);
    button->setPosition(std::round((SIZE.width - BUTTON.width) / 2), _form->y() + _form->height() + FORM_TO_BUTTON);
    button->on(MouseEvent::CLICK, this, &SignUp::submit);

    const auto terms = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    terms->setHtmlText("By tapping \"Sign Up\" you are agreeing to the <u>Terms of Service</u>");
    terms->setPosition(std::round((SIZE.width - terms->width()) / 2), SIZE.height - TERMS_BOTTOM - terms->height());
    terms->setMouseEnabled(true);
    terms->setButtonMode(true);
    terms->on(MouseEvent::CLICK, this, [this] {
        _form->hideErrors();
        TermsWindow::open();
    });

    setSize(SIZE.width, SIZE.height);
}

void SignUp::addGoogleSignUp() {
    const auto button = add<Button>("Sign Up with Google", BUTTON_FONT_SIZE);
    button->setIcon(make<IconImage>(IconAssets::GOOGLE_BUTTON_ICON));
    button->setSize(BUTTON.width, BUTTON.height);
    button->setPosition(std::round((SIZE.width - BUTTON.width) / 2), GOOGLE_Y);
    button->on(MouseEvent::CLICK, this, [this] {
        _form->hideErrors();
        SignUpGoogle::open(_onGoogleSignUp);
    });

    const auto word = add<TextField>(AppFontNames::ARIAL, BUTTON_FONT_SIZE, AppColors::WHITE);
    word->setText("OR");
    word->setPosition(std::round((SIZE.width - word->width()) / 2), std::round(SEPARATOR_Y - word->height() / 2));
    const double half = (SIZE.width - 2 * SEPARATOR_INSET - SEPARATOR_GAP) / 2;
    graphics().beginFill(AppColors::GRAY_7).drawRect(SEPARATOR_INSET, SEPARATOR_Y, half, 1);
    graphics().beginFill(AppColors::GRAY_7).drawRect(SIZE.width - SEPARATOR_INSET - half, SEPARATOR_Y, half, 1);
}

void SignUp::submit() {
    if (!_form->checkInputs())
        return;
    // The first name also stands for the user name, which this form does not ask for.
    amfService().addRequest(AMFServiceMethod::SIGN_UP, {this, &SignUp::onAnswer}, {}, _form->emailInput()->text(),
                            _form->passwordInput()->text(), _form->repasswordInput()->text(),
                            _form->firstNameInput()->text(), _form->lastNameInput()->text(),
                            _form->firstNameInput()->text(), _form->companyNameInput()->text());
}

void SignUp::onAnswer(const AMFResult& answer) {
    // Enter took the caret away when it sent; it comes back for another try once the message is answered.
    if (!answer.ok() && !Stage::instance().focus())
        _form->emailInput()->setFocus();
    if (!AMFServiceStatus::accepted(answer))
        return;
    _onSignedUp(_form->emailInput()->text(), _form->passwordInput()->text());
}

} // namespace qb
