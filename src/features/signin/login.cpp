/*
 * Builds the sign-in screen and leads the user in by address and password, by Google, or through
 * the sign-up window. The first two send a request whose answer passes through accepted(), which
 * stores the session id. A new e-mail account is put into the fields and goes the first way; one
 * made with Google has its session already and goes straight to complete(), which hands the user's
 * id to the caller and then removes the screen. The fields and the checkbox are made in build()
 * and shared by the later steps, so they must not be touched before it has run.
 */
#include "features/signin/login.h"

#include "features/signin/recover_password_form.h"
#include "features/signin/sign_up.h"

#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/hosts.h"
#include "features/google/google_manager.h"
#include "model/settings/local_so.h"
#include "platform/display/display_event.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/system/deployment.h"
#include "platform/system/platform.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/soft_keyboard.h"
#include "ui/core/text_field.h"
#include "ui/windows/alert.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <cmath>

namespace qb {
namespace {

// The rectangles below are measured from the form's corner and fill it exactly: the last row ends
// at 410 + 45 = 455, and its right button at 285 + 255 = 540. A change to one of them has to keep
// within this size, since draw() centres the form by it.
constexpr Size FORM{540, 455};
constexpr Rect GOOGLE_BUTTON{120, 0, 300, 60};
// Halfway between the foot of the Google button at 60 and the top of the e-mail field at 150.
constexpr double SEPARATOR_Y = 105;
constexpr double SEPARATOR_LENGTH = 235;
constexpr double EMAIL_Y = 150;
constexpr double PASSWORD_Y = 230;
constexpr double FIELD_HEIGHT = 50;
constexpr double PROMPT_Y = 5;
constexpr Rect EMAIL_BUTTON{0, 310, 300, 60};
constexpr double CHECKBOX_SIDE = 47;
constexpr double LABEL_GAP = 10;
constexpr Rect RECOVER_BUTTON{0, 410, 255, 45};
constexpr Rect SIGN_UP_BUTTON{285, 410, 255, 45};

constexpr int FIELD_FONT_SIZE = 26;
constexpr int LARGE_FONT_SIZE = 24;
constexpr int SMALL_FONT_SIZE = 20;
constexpr double LOGO_SCALE = 0.44;

// Compared with the message of the service letter by letter in accepted(), so a change of wording
// on one side alone makes the Google hint disappear.
constexpr std::string_view WRONG_LOGIN = "Incorrect login or password";
constexpr const char GOOGLE_NOT_OFFERED[] = "Signing in with Google is not set up for this service.";
constexpr std::string_view GOOGLE_HINT = "\n\nIf you Signed Up using Google, please select\n\"Sign In with Google\".";

/// Whether the field holds more than spaces; if not, the user is asked for it.
bool isFilled(const Ref<TextInput>& field, const RichText& request) {
    // The spaces are taken out of a copy for the test alone: " a b " counts as filled and is sent
    // with its spaces, while a tab or another blank counts as content.
    if (!replaceAll(field->text(), " ", "").empty())
        return true;
    field->setText("");
    Alert::show(request, {field, &TextInput::setFocus});
    return false;
}

void addGoogleHint(Window& window) {
    // The content has to be an Alert; accepted() calls this just for the window that showStatus()
    // gave back.
    const Ref<Alert> alert = window.content().as<Alert>();
    const Ref<TextField>& text = alert->text();
    text->setText(concat(WRONG_LOGIN, GOOGLE_HINT));
    // The message is 27 characters long, so the smaller type starts at index 28, the second of the
    // two line breaks, and the message itself keeps its look.
    text->setTextFormat({.size = 12, .align = TextAlign::LEFT}, WRONG_LOGIN.size() + 1, text->length());
    // Comes last, because the text has grown by several lines and its type has changed since the
    // alert was laid out.
    alert->fitToText();
}

} // namespace

Login::Login(Handler onSignedIn) : _onSignedIn(std::move(onSignedIn)) {}

// The form comes first, as the helpers add their parts to it, and prefill() comes after the parts
// it writes to.
void Login::build() {
    Container::build();
    _form = add<Sprite>();
    addGoogleSignIn();
    addFields();
    addEmailSignIn();
    addFurtherChoices();
    prefill();
    on(DisplayEvent::ADDED_TO_STAGE, this, &Login::focusFirstField);
}

// The caret waits where typing starts: in the password when the address is remembered.
void Login::focusFirstField() {
    (_email->text().empty() ? _email : _password)->setFocus();
}

void Login::draw() {
    // The background is drawn anew at the current size. On an area of 1024 by 768 the form then
    // goes to 242 and, from 156.5, to 157; on one narrower than 540 its left edge falls outside
    // the screen.
    graphics().clear().beginFill(AppColors::GRAY_2).drawRect(0, 0, _width, _height);
    // The form, whose parts stand where their rectangles give them, is centred on the screen in whole pixels.
    _form->setPosition(std::round((_width - FORM.width) / 2), std::round((_height - FORM.height) / 2));
}

Ref<Button> Login::addButton(const std::string& label, int fontSize, const Rect& place) {
    const auto button = _form->add<Button>(label, fontSize);
    button->setPosition(place.x, place.y);
    button->setSize(place.width, place.height);
    return button;
}

Ref<TextInput> Login::addField(const std::string& prompt, double y) {
    const auto field = _form->add<TextInput>(AppFontNames::ARIAL, FIELD_FONT_SIZE);
    field->setName(prompt);
    field->setTextColor(AppColors::BRIGHT_TEXT);
    field->setPromt(prompt);
    field->setPromtLabelColor(AppColors::SECONDARY_TEXT);
    field->promtLabel()->setY(PROMPT_Y);
    field->setY(y);
    field->setSize(FORM.width, FIELD_HEIGHT);
    return field;
}

void Login::addGoogleSignIn() {
    const auto button = addButton("Sign in with Google", LARGE_FONT_SIZE, GOOGLE_BUTTON);
    button->setIcon(make<IconImage>(IconAssets::GOOGLE_ICON));
    button->on(MouseEvent::CLICK, this, &Login::signInWithGoogle);

    // One rule runs from 0 to 235 and the other from 540 - 235 = 305 to 540, which leaves 70
    // between them for the word.
    for (const double x : {0.0, FORM.width - SEPARATOR_LENGTH})
        _form->graphics().beginFill(AppColors::GRAY_7).drawRect(x, SEPARATOR_Y, SEPARATOR_LENGTH, 1);
    const auto word = _form->add<TextField>(AppFontNames::ARIAL, SMALL_FONT_SIZE, AppColors::WHITE);
    word->setText("OR");
    word->setPosition(std::round((FORM.width - word->width()) / 2), std::round(SEPARATOR_Y - word->height() / 2));
}

void Login::signInWithGoogle() {
    // Asked at the click, not when the button is made, so the button is shown even where Google is
    // not set up.
    if (!Deployment::current().google.isConfigured()) {
        Alert::show(GOOGLE_NOT_OFFERED);
        return;
    }
    const GoogleManager::GrantHandler onGrant{this, &Login::onGoogleGrant};
    // Both ways report to the same handler, so what follows does not depend on the platform.
    if (Platform::isMobile())
        return GoogleManager::mobileGoogleAccess(onGrant);
    GoogleManager::getAccessToken(onGrant);
}

void Login::onGoogleGrant(const GoogleGrant& grant) {
    // No token means no grant. The screen stays as it was, without a message, and the user can
    // choose again.
    if (grant.accessToken.empty())
        return;
    const std::string word = Platform::isIOS() ? "ios" : Platform::isAndroid() ? "android" : "desktop";
    // Nothing typed into the two fields has been proved, so none of it is remembered.
    const auto onAnswer = [this](const AMFResult& answer) {
        if (accepted(answer))
            complete(answer.data["id"].toId());
    };
    // The word for the platform goes with the token; whatever is neither iOS nor Android is sent
    // as "desktop".
    amfService().addRequest(AMFServiceMethod::LOGIN_GOOGLE, {this, onAnswer}, {}, grant.accessToken, word);
}

void Login::addFields() {
    _email = addField("email", EMAIL_Y);
    _email->setSoftKeyboardType(KeyboardType::EMAIL);
    _email->setReturnKeyLabel(ReturnKeyLabels::NEXT);
    // The key handlers listen on the inner input of the field, not on the field around it.
    _email->input()->on(KeyboardEvent::KEY_DOWN, this, &Login::onEmailKey);

    _password = addField("password", PASSWORD_Y);
    _password->setDisplayAsPassword(true);
    _password->input()->on(KeyboardEvent::KEY_DOWN, this, &Login::onPasswordKey);
}

void Login::addEmailSignIn() {
    const auto logo = make<IconImage>(IconAssets::QUILLBROOK_BUTTON_ICON);
    logo->scaleToWidth(logo->width() * LOGO_SCALE);
    const auto button = addButton("Sign in with email", LARGE_FONT_SIZE, EMAIL_BUTTON);
    button->setIcon(logo);
    button->on(MouseEvent::CLICK, this, &Login::submit);

    // The button's middle is at 310 + 30 = 340, and the checkbox and its label are both centred on
    // it: the box starts at 340 - 23.5 = 316.5, rounded to 317.
    const double middle = EMAIL_BUTTON.center().y;
    _rememberMe = _form->add<Checkbox>();
    _rememberMe->setName("rememberMe");
    _rememberMe->setSize(CHECKBOX_SIDE, CHECKBOX_SIDE);
    _rememberMe->setPosition(FORM.width - CHECKBOX_SIDE, std::round(middle - CHECKBOX_SIDE / 2));

    const auto label = _form->add<TextField>(AppFontNames::ARIAL, SMALL_FONT_SIZE, AppColors::TEXT);
    label->setText("Remember me");
    // Placed from the right: the box starts at 540 - 47 = 493, so the label ends about 10 before
    // it, whatever the width of its text.
    label->setPosition(std::round(_rememberMe->x() - LABEL_GAP - label->width()),
                       std::round(middle - label->height() / 2));
    label->setMouseEnabled(true);
    // The label is a separate text field, so a click on it has to turn the checkbox over by hand.
    label->on(MouseEvent::CLICK, this, [this] { _rememberMe->setSelected(!_rememberMe->selected()); });
}

void Login::addFurtherChoices() {
    addButton("Forgot your password?", SMALL_FONT_SIZE, RECOVER_BUTTON)->on(MouseEvent::CLICK, this, [this] {
        RecoverPasswordForm::open(_email->text());
    });
    addButton("Create free account", SMALL_FONT_SIZE, SIGN_UP_BUTTON)->on(MouseEvent::CLICK, this, [this] {
        // The two handlers differ because an e-mail account still has to sign in, whereas the
        // Google sign-up has done so and brings the user's id.
        SignUp::open({this, &Login::signInAsNewUser}, {this, &Login::complete});
    });
}

void Login::prefill() {
    const auto login = LocalSO::login();
    // Without a remembered sign-in the fields stay empty and the checkbox keeps its first state.
    if (!login)
        return;
    _email->setText(login->name);
    _rememberMe->setSelected(login->keepLogin);
    // The password may become known only after the screen is up, hence the handler instead of a
    // plain read.
    if (login->keepLogin)
        LocalSO::whenPasswordKnown({this, [this] {
                                        // By then the user may have begun to type, and what is
                                        // typed wins over what was remembered.
                                        if (_password->text().empty())
                                            _password->setText(LocalSO::rememberedPassword());
                                    }});
}

// Goes past the checks of submit(), so empty values are sent as they are and no alert asks for
// them.
void Login::autoLogin(const std::string& email, const std::string& password) {
    _email->setText(email);
    _password->setText(password);
    sendLogin();
}

void Login::remove() {
    // From here on no sign-in is reported to the caller, which is why complete() calls the handler
    // before it calls this.
    _onSignedIn = {};
    removeFromParent();
}

// Tab leads through the screen in reading order, but from the address Tab and Enter lead to the password, with Shift
// too; Enter there signs in.
void Login::onEmailKey(const KeyboardEvent& event) {
    if (event.keyCode == Keyboard::TAB || event.keyCode == Keyboard::ENTER)
        _password->setFocus();
}

void Login::onPasswordKey(const KeyboardEvent& event) {
    if (event.keyCode != Keyboard::ENTER)
        return;
    // With no field in focus, a repeated Enter cannot send a second request. accepted() takes the
    // missing focus as the sign that the caret has to be given back.
    Stage::instance().setFocus(nullptr);
    submit();
}

void Login::signInAsNewUser(const std::string& email, const std::string& password) {
    // The sign-up window is still open at this point and would cover the screen and any message
    // about the sign-in.
    WindowManager::removeAllWindows();
    _email->setText(email);
    _password->setText(password);
    submit();
}

void Login::submit() {
    // The password is looked at only when the e-mail is filled, so two empty fields bring up one
    // alert, not two. The form of the address is not checked here.
    if (isFilled(_email, "Please enter your email") && isFilled(_password, "Please enter your password"))
        sendLogin();
}

void Login::sendLogin() {
    // What is remembered is what the service accepted, whatever is typed meanwhile.
    const auto onAnswer = [this, email = _email->text(), password = _password->text()](const AMFResult& answer) {
        if (!accepted(answer))
            return;
        // The address and the password are the copies made when the request was sent, but the
        // checkbox is read now, so a change made while waiting still counts.
        LocalSO::recordSignIn(email, password, _rememberMe->selected());
        complete(answer.data["id"].toId());
    };
    amfService().addRequest(AMFServiceMethod::LOGIN, {this, onAnswer}, {}, _email->text(), _password->text());
}

/// Takes the session of a successful sign-in, or tells why there is none.
bool Login::accepted(const AMFResult& answer) {
    if (answer.ok()) {
        // Stored before the callers go on to complete(), so that the session is in place when the
        // handler runs.
        Hosts::setSessionId(answer.data["sessionId"].text());
        return true;
    }
    // Enter took the caret away when it sent; it comes back for another try once the message is answered.
    if (!Stage::instance().focus())
        focusFirstField();
    const Ref<Window> alert = AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    // The window can be null, and then there is nothing to add the hint to. Other messages are
    // shown as they came.
    if (alert && answer.statusMessage == WRONG_LOGIN)
        addGoogleHint(*alert);
    return false;
}

// The order matters: remove() clears the handler, and the id would be lost if it ran first.
void Login::complete(Id userId) {
    _onSignedIn(userId);
    remove();
}

} // namespace qb
