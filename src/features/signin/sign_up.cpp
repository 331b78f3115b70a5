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
#include "ui/core/empty_space.h"
#include "ui/core/text_field.h"
#include "ui/core/text_input_event.h"
#include "ui/core/v_box.h"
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
// The rule with "OR" runs along the middle of the band between the Google button and the fields.
static_assert(SEPARATOR_Y - (GOOGLE_Y + BUTTON.height) == FORM_Y - SEPARATOR_Y);

} // namespace

Ref<SignUp> SignUp::open(EmailHandler onSignedUp, GoogleHandler onGoogleSignUp) {
    const auto signUp = make<SignUp>(std::move(onSignedUp), std::move(onGoogleSignUp));
    WindowManager::createWindow(signUp);
    return signUp;
}

// A column, centred: the Google button, "OR" in the middle of the band below it, the fields, "Sign Up" and the terms at
// the foot.
void SignUp::build() {
    Container::build();
    const auto google = make<Button>("Sign Up with Google", BUTTON_FONT_SIZE);
    google->setIcon(make<IconImage>(IconAssets::GOOGLE_BUTTON_ICON));
    google->setFixedSize(BUTTON.width, BUTTON.height);
    google->on(MouseEvent::CLICK, this, [this] {
        _form->hideErrors();
        SignUpGoogle::open(_onGoogleSignUp);
    });

    _form = make<SignUpQuillbrookEnterForm>();
    _form->setHAlign(LayoutTypes::LEFT);
    // Tab leads from field to field down to the last, where Enter signs up as it signs in on the sign-in screen.
    _form->companyNameInput()->on(TextInputEvent::ENTER, this, [this] {
        Stage::instance().setFocus(nullptr);
        submit();
    });

    const auto button = make<Button>("Sign Up", BUTTON_FONT_SIZE);
    const auto logo = make<IconImage>(IconAssets::QUILLBROOK_BUTTON_ICON);
    logo->scaleToWidth(ICON_SIDE);
    button->setIcon(logo);
    button->setFixedSize(BUTTON.width, BUTTON.height);
    button->on(MouseEvent::CLICK, this, &SignUp::submit);

    const auto terms = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    terms->setHtmlText("By tapping \"Sign Up\" you are agreeing to the <u>Terms of Service</u>");
    terms->setMouseEnabled(true);
    terms->setButtonMode(true);
    terms->on(MouseEvent::CLICK, this, [this] {
        _form->hideErrors();
        TermsWindow::open();
    });

    const auto column = add<VBox>();
    column->setWholePixels(true);
    column->setAlign(LayoutTypes::CENTER);
    column->setElements({EmptySpace::getHSpace(GOOGLE_Y), google, separatorBand(), _form,
                         EmptySpace::getHSpace(FORM_TO_BUTTON), button, make<EmptySpace>(), terms,
                         EmptySpace::getHSpace(TERMS_BOTTOM)});
    column->setSize(SIZE.width, SIZE.height);
    setSize(SIZE.width, SIZE.height);
}

// The band between the Google button and the fields, with "OR" across the middle of its rule.
Ref<DisplayObject> SignUp::separatorBand() {
    const auto word = make<TextField>(AppFontNames::ARIAL, BUTTON_FONT_SIZE, AppColors::WHITE);
    word->setText("OR");
    const auto band = make<VBox>();
    band->setWholePixels(true);
    band->setFixedHeight(FORM_Y - (GOOGLE_Y + BUTTON.height));
    band->setElements({make<EmptySpace>(), word, make<EmptySpace>()});
    const double half = (SIZE.width - 2 * SEPARATOR_INSET - SEPARATOR_GAP) / 2;
    graphics().beginFill(AppColors::GRAY_7).drawRect(SEPARATOR_INSET, SEPARATOR_Y, half, 1);
    graphics().beginFill(AppColors::GRAY_7).drawRect(SIZE.width - SEPARATOR_INSET - half, SEPARATOR_Y, half, 1);
    return band;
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
