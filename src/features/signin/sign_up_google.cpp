/*
 * Signs a new user up with Google and signs them in at once. submit() starts a chain in which each
 * answer sends the next request: the grant from Google, the user's details, the new account, then
 * the sign-in. A step that fails breaks the chain and gives the caret back, with the window still
 * open, so the next try begins again at the grant. The last step stores the session, reports the
 * user's id through completeHandler and closes all windows. Cancel and the window's own close
 * button go through remove(), which clears that handler.
 */
#include "features/signin/sign_up_google.h"

#include "base/digest.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/hosts.h"
#include "features/google/google_manager.h"
#include "features/signin/terms_window.h"
#include "model/settings/local_so.h"
#include "platform/display/display_event.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_event.h"
#include "platform/system/deployment.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/soft_keyboard.h"
#include "ui/core/text_field.h"
#include "ui/windows/alert.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <cmath>
#include <random>

namespace qb {
namespace {

constexpr double MARGIN = 20;
constexpr double COLUMN = 360;
constexpr double GROUP_GAP = 30;
constexpr double LOGO_WIDTH = 150;
constexpr double FIELD_HEIGHT = 35;
constexpr int FIELD_FONT_SIZE = 22;
constexpr Size BUTTON{120, 50};
constexpr double BUTTON_GAP = 20;
constexpr std::size_t PASSWORD_LENGTH = 8;
constexpr std::string_view PASSWORD_CHARACTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int SESSION_SECONDS = 3600;
constexpr const char GOOGLE_NOT_OFFERED[] = "Signing up with Google is not set up for this service.";

/// The account gets a password that nobody sees: its owner signs in with Google.
std::string unseenPassword() {
    // Each character is drawn straight from the random device, with no seeded generator between
    // them whose sequence could be repeated.
    std::random_device secure;
    // Both ends of the range can be drawn, hence the - 1: the 62 characters have the indices 0 to
    // 61.
    std::uniform_int_distribution<std::size_t> pick(0, PASSWORD_CHARACTERS.size() - 1);
    std::string password;
    for (std::size_t i = 0; i < PASSWORD_LENGTH; ++i)
        password += PASSWORD_CHARACTERS[pick(secure)];
    return password;
}

} // namespace

Ref<SignUpGoogle> SignUpGoogle::open(Handler onSignedUp) {
    const auto form = make<SignUpGoogle>(std::move(onSignedUp));
    WindowManager::createWindow(form);
    return form;
}

void SignUpGoogle::setWindow(const Ref<Window>& window) {
    IWindowContent::setWindow(window);
    // Closing by the window's own button has to clear completeHandler as Cancel does. The window
    // can be null, and then there is nothing to hook up.
    if (window)
        window->closeHanlder = {this, &SignUpGoogle::remove};
}

void SignUpGoogle::build() {
    Container::build();
    const auto logo = add<IconImage>(IconAssets::QUILLBROOK_BTN_ICON);
    logo->scaleToWidth(LOGO_WIDTH);
    logo->setPosition(std::round((SIZE.width - logo->width()) / 2), MARGIN);
    const auto line = add<TextField>(AppFontNames::ARIAL, 10, AppColors::TEXT);
    line->setText("Get started with your free Quillbrook account");
    line->setPosition(std::round((SIZE.width - line->width()) / 2), logo->y() + logo->height());

    // Each part is placed from the one above it, so the order of these calls is the order on the
    // screen, and a change of height moves everything below.
    _userName = addField("User name", "Type your user name (this is the name Quillbrook displays)",
                         line->y() + line->height() + GROUP_GAP);
    _userName->input()->on(KeyboardEvent::KEY_DOWN, this, &SignUpGoogle::onUserNameKey);
    // The extra 10 makes room for the small note under the field: the next part starts 35 + 30 +
    // 10 = 75 below the top of this one.
    _accountName = addField("Account name", "Type your account name (your company name)",
                            _userName->y() + FIELD_HEIGHT + GROUP_GAP + 10);
    _accountName->input()->on(KeyboardEvent::KEY_DOWN, this, &SignUpGoogle::onAccountNameKey);
    _userName->input()->on(DisplayEvent::ADDED_TO_STAGE, _userName.get(), &TextInput::setFocus);

    const double buttonsY = _accountName->y() + FIELD_HEIGHT + GROUP_GAP + 10;
    addButtons(buttonsY);
    // The terms start 50 + 15 = 65 below the top of the buttons.
    addTerms(buttonsY + BUTTON.height + GROUP_GAP / 2);
    setSize(SIZE.width, SIZE.height);
}

// The note hangs 2 below the field and is not part of what is returned, so the caller has to leave
// space for it when it places the next part.
Ref<TextInput> SignUpGoogle::addField(const std::string& prompt, const std::string& hint, double y) {
    const auto field = add<TextInput>(AppFontNames::ARIAL, FIELD_FONT_SIZE);
    field->setName(prompt);
    field->setTextColor(AppColors::BRIGHT_TEXT);
    field->setPromt(prompt);
    field->setPromtLabelColor(AppColors::SECONDARY_TEXT);
    field->setSoftKeyboardType(KeyboardType::EMAIL);
    field->setReturnKeyLabel(ReturnKeyLabels::NEXT);
    field->setPosition(MARGIN, y);
    field->setSize(COLUMN, FIELD_HEIGHT);
    const auto note = add<TextField>(AppFontNames::ARIAL, 8, AppColors::TEXT);
    note->setText(hint);
    note->setPosition(MARGIN, y + FIELD_HEIGHT + 2);
    return field;
}

void SignUpGoogle::addButtons(double y) {
    // The two buttons and their gap, 120 + 20 + 120 = 260, are centred as one block.
    const double left = std::round((SIZE.width - 2 * BUTTON.width - BUTTON_GAP) / 2);
    const auto signUp = add<Button>("Sign Up");
    signUp->setIcon(make<IconImage>(IconAssets::GOOGLE_BUTTON_ICON));
    signUp->setSize(BUTTON.width, BUTTON.height);
    signUp->setPosition(left, y);
    signUp->on(MouseEvent::CLICK, this, &SignUpGoogle::submit);
    const auto cancel = add<Button>("Cancel");
    cancel->setSize(BUTTON.width, BUTTON.height);
    cancel->setPosition(left + BUTTON.width + BUTTON_GAP, y);
    cancel->on(MouseEvent::CLICK, this, &SignUpGoogle::remove);
}

void SignUpGoogle::addTerms(double y) {
    const auto agreeing = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    agreeing->setHtmlText("By tapping \"Sign Up\" you are agreeing to the");
    agreeing->setPosition(std::round((SIZE.width - agreeing->width()) / 2), y);
    // A text field of its own, so that only the underlined words answer to a click and not the
    // sentence above them.
    const auto terms = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    terms->setHtmlText("<u>Terms of Service</u>");
    terms->setPosition(std::round((SIZE.width - terms->width()) / 2), y + agreeing->height());
    terms->setMouseEnabled(true);
    terms->setButtonMode(true);
    terms->on(MouseEvent::CLICK, this, [] { TermsWindow::open(); });
}

// Tab leads through the window in reading order, but from the user name Tab and Enter lead to the account name, with
// Shift too; Enter there signs up.
void SignUpGoogle::onUserNameKey(const KeyboardEvent& event) {
    if (event.keyCode == Keyboard::TAB || event.keyCode == Keyboard::ENTER)
        _accountName->setFocus();
}

void SignUpGoogle::onAccountNameKey(const KeyboardEvent& event) {
    if (event.keyCode != Keyboard::ENTER)
        return;
    // Keeps a repeated Enter from sending twice, and tells giveCaretBack() later that the caret
    // was taken away.
    Stage::instance().setFocus(nullptr);
    submit();
}

// Enter took the caret away when it sent; it comes back for another try once what stopped the sign-up is answered.
void SignUpGoogle::giveCaretBack() {
    // A user who has clicked into a field while waiting keeps the caret there.
    if (!Stage::instance().focus())
        _accountName->setFocus();
}

bool SignUpGoogle::accepted(const AMFResult& answer) {
    // The caret is returned before the message comes up, as accepted() below shows it.
    if (!answer.ok())
        giveCaretBack();
    return AMFServiceStatus::accepted(answer);
}

bool SignUpGoogle::isFilled(const Ref<TextInput>& field, const char* message) {
    if (!isBlank(field->text()))
        return true;
    field->setText("");
    // The handler holds its own reference to the field, and the caret goes to the very field that
    // was found blank.
    Alert::show(escaped(message), {this, [field] { field->setFocus(); }});
    return false;
}

void SignUpGoogle::submit() {
    if (!Deployment::current().google.isConfigured()) {
        // Enter may have cleared the focus just before, and this way out never reaches the steps
        // that would restore it.
        giveCaretBack();
        Alert::show(GOOGLE_NOT_OFFERED);
        return;
    }
    // The account name is checked only once the user name is filled, so one alert is shown at a
    // time. Google is asked last, when both names are there.
    if (isFilled(_userName, "Please enter your User name") && isFilled(_accountName, "Please enter your Account name"))
        GoogleManager::getRefreshAndAccessToken({this, &SignUpGoogle::onGrant});
}

void SignUpGoogle::onGrant(const GoogleGrant& grant) {
    // An empty token stands for no grant; the chain ends without a message.
    if (grant.accessToken.empty())
        return giveCaretBack();
    _accessToken = grant.accessToken;
    amfService().addRequest(AMFServiceMethod::GET_GOOGLE_DETAILS, {this, &SignUpGoogle::onDetails}, {}, _accessToken);
}

void SignUpGoogle::onDetails(const AMFResult& answer) {
    // An answer can be good and still hold no record. accepted() does not return the caret for
    // that case, so it is done here.
    if (!accepted(answer) || !answer.data.isRecord())
        return giveCaretBack();
    const std::string password = unseenPassword();
    // The password goes in twice because the service also expects its repetition, as from the
    // e-mail form. The names come from Google's details, but the user name and the account name
    // are those typed in this window, read at this moment.
    amfService().addRequest(AMFServiceMethod::SIGN_UP, {this, &SignUpGoogle::onSignedUp}, {},
                            answer.data["email"].text(), password, password, answer.data["given_name"].text(),
                            answer.data["family_name"].text(), _userName->text(), _accountName->text(), "google");
}

void SignUpGoogle::onSignedUp(const AMFResult& answer) {
    if (!accepted(answer))
        return;
    // The account exists now but has no session yet. The tokens are read from GoogleManager, which
    // holds the refresh token too, and not from _accessToken.
    amfService().addRequest(AMFServiceMethod::LOGIN_GOOGLE, {this, &SignUpGoogle::onSignedIn}, {},
                            GoogleManager::accessToken, GoogleManager::refreshToken, SESSION_SECONDS);
}

void SignUpGoogle::onSignedIn(const AMFResult& answer) {
    if (!accepted(answer))
        return;
    if (answer.data.isRecord()) {
        // The session has to be in place before completeHandler runs, since the caller goes on as
        // a signed-in user.
        if (answer.data.has("sessionId"))
            Hosts::setSessionId(answer.data["sessionId"].text());
        // Only the address is recorded: the password was made up in onDetails() and is known to
        // nobody.
        LocalSO::recordSignInWithoutPassword(answer.data["email"].text());
        // Has to come before remove(), which clears the handler.
        completeHandler(answer.data["id"].toId());
    }
    remove();
    // The sign-up window from which this one was opened is still there and goes as well.
    WindowManager::removeAllWindows();
}

void SignUpGoogle::remove() {
    completeHandler = {};
    // There may be no window any more, and then clearing the handler is all that is left to do.
    if (const Ref<Window> shown = window())
        WindowManager::removeWindow(shown);
}

} // namespace qb
