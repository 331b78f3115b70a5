#include "features/signin/sign_up.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/signin/sign_up_quillbrook_enter_form.h"
#include "features/signin/terms_window.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input_with_error_message.h"
#include "ui/core/text_field.h"
#include "ui/windows/window_manager.h"

#include <cmath>

namespace qb {
namespace {

constexpr double FORM_Y = 20;
constexpr double FORM_TO_BUTTON = 10;
constexpr Size BUTTON{200, 40};
constexpr double ICON_SIDE = 36;
constexpr int BUTTON_FONT_SIZE = 14;
constexpr double TERMS_BOTTOM = 20;

} // namespace

Ref<SignUp> SignUp::open(EmailHandler onSignedUp) {
    const auto signUp = make<SignUp>(std::move(onSignedUp));
    WindowManager::createWindow(signUp);
    return signUp;
}

void SignUp::build() {
    Container::build();
    _form = add<SignUpQuillbrookEnterForm>();
    _form->setY(FORM_Y);

    const auto button = add<Button>("Sign Up", BUTTON_FONT_SIZE);
    const auto logo = make<IconImage>(IconAssets::QUILLBROOK_BUTTON_ICON);
    logo->scaleToWidth(ICON_SIDE);
    button->setIcon(logo);
    button->setSize(BUTTON.width, BUTTON.height);
    button->setPosition(std::round((SIZE.width - BUTTON.width) / 2), _form->y() + _form->height() + FORM_TO_BUTTON);
    button->on(MouseEvent::CLICK, this, &SignUp::submit);

    const auto terms = add<TextField>(AppFontNames::ARIAL, 12, AppColors::GRAY_8);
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
    if (!AMFServiceStatus::accepted(answer))
        return;
    _onSignedUp(_form->emailInput()->text(), _form->passwordInput()->text());
}

} // namespace qb
