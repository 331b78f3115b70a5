/*
 * Switches between the loading screen, the sign-in form and the workplace. Once the remote-call
 * service is ready the session is checked, and the answer leads either straight to the workplace
 * or to the form, which starts the workplace after a sign-in. Messages such as a logout, a reload
 * or a lost connection end in the same few steps: take the workplace down, then check the session
 * again or show the form. Each removal empties its member before closing the object, so it may be
 * called when there is nothing to remove.
 */
#include "app/core.h"

#include "app/application.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/hosts.h"
#include "connections/service_manager.h"
#include "features/google/google_manager.h"
#include "features/signin/login.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/settings/local_so.h"
#include "model/settings/shared_object_utils.h"
#include "platform/display/stage.h"
#include "ui/controls/loading_message.h"
#include "ui/windows/reconnect.h"
#include "ui/windows/window_manager.h"

#include <stdexcept>

namespace qb {
namespace {

constexpr double INSET = 10;

// Weak, so it does not keep the core alive. close() empties it, after which another core may be
// made.
Weak<Core> theCore;

} // namespace

Core::Core() {
    if (theCore)
        throw std::logic_error("You cannot create second instance of Core");
    theCore = this;
}

void Core::build() {
    Container::build();
    _loading = add<LoadingMessage>(true);
    Messenger::addEventListener(EventType::LOGOUT, this, &Core::logout);
    Messenger::addEventListener(EventType::RELOAD, this, &Core::reload);
    Messenger::addEventListener(EventType::GOTO_LOGIN, this, &Core::gotoLogin);
    Messenger::addEventListener(ServiceStatusEvent::ANOTHER_CLIENT, this, &Core::onAnotherClient);
    Messenger::addEventListener(ServiceStatusEvent::CONNECT_FAILED, this, &Core::onConnectFailed);
    // Comes last, so that a failure while the service opens already finds onConnectFailed()
    // listening.
    ServiceManager::initService(Services::AMF, {this, &Core::checkSession});
}

// The workplace has to go before the service closes, because Application::close() still uses the
// service to drop its requests.
void Core::close() {
    Messenger::removeEventListeners(this);
    removeApplication();
    removeLogin();
    ServiceManager::closeService(Services::AMF);
    theCore = nullptr;
}

void Core::draw() {
    _loading->setSize(_width, _height);
    if (_login)
        _login->setSize(_width, _height);
    // The inset applies to both sides: a width of 1000 leaves the workplace 980, placed at 10 by
    // startSession().
    if (_application)
        _application->setSize(_width - 2 * INSET, _height - 2 * INSET);
}

// A check that fails altogether leads to the sign-in form, so the loading screen does not stay up
// for it.
void Core::checkSession() {
    amfService().addRequest(AMFServiceMethod::CHECK_LOGIN, {this, &Core::onSessionChecked}, {this, &Core::showLogin});
}

void Core::onSessionChecked(const AMFResult& answer) {
    if (!AMFServiceStatus::accepted(answer))
        return;
    Hosts::setSessionId(answer.data["sessionId"].text());
    GoogleManager::init(Stage::instance());
    // The answer comes in two shapes: a bare true, or an object whose isLoggedUser tells whether
    // the session holds.
    if (answer.data == Value(true) || answer.data["isLoggedUser"].truthy()) {
        takeStoredGoogleTokens();
        return startSession();
    }
    showLogin();
    LocalSO::whenPasswordKnown({this, &Core::signInAsRemembered});
}

// A value that is not stored leaves the current token as it is. session_features::stop() deletes
// both stored values when a workplace closes.
void Core::takeStoredGoogleTokens() {
    if (const auto token = SharedObjectUtils::getValue("accessToken"))
        GoogleManager::accessToken = *token;
    if (const auto token = SharedObjectUtils::getValue("refreshToken"))
        GoogleManager::refreshToken = *token;
}

// Called back once the password is known, when the form may already be gone, hence the test of
// _login. It signs in only if the user chose to be kept and both name and password are there.
void Core::signInAsRemembered() {
    const auto login = LocalSO::login();
    const std::string password = LocalSO::rememberedPassword();
    if (_login && login && login->keepLogin && !login->name.empty() && !password.empty())
        _login->autoLogin(login->name, password);
}

// May be called with a form already open, which is then replaced. Google is initialised here as
// well, since a failed session check gets here without passing through onSessionChecked().
void Core::showLogin() {
    GoogleManager::init(Stage::instance());
    removeLogin();
    removeChild(_loading);
    _login = add<Login>(Login::Handler{this, &Core::startSession});
    draw();
}

void Core::removeLogin() {
    if (const Ref<Login> login = std::exchange(_login, nullptr))
        login->remove();
}

void Core::startSession() {
    // Two requests to reload may have sent two session checks.
    if (_application)
        return;
    removeLogin();
    removeChild(_loading);
    _application = add<Application>(Application::RefusalHandler{this, &Core::onUserDataRefused});
    _application->setPosition(INSET, INSET);
    draw();
}

// The windows go even when there is no workplace, so a window that is meant to stay must be opened
// after this call.
void Core::removeApplication() {
    if (const Ref<Application> application = std::exchange(_application, nullptr)) {
        application->close();
        removeChild(application);
    }
    WindowManager::removeAllWindows();
}

// The workplace stays until the service accepts the logout, but the logout is recorded locally at
// once, whatever the answer.
void Core::logout() {
    LocalSO::recordLogout();
    const auto onAnswer = [this](const AMFResult& answer) {
        if (AMFServiceStatus::accepted(answer))
            gotoLogin();
    };
    amfService().addRequest(AMFServiceMethod::LOGOUT, {this, onAnswer}, {});
}

/// Signs out first and tells why afterwards, since signing out takes every window away.
void Core::onUserDataRefused(const AMFResult& refusal) {
    LocalSO::recordLogout();
    // Takes a copy of the refusal, because the reference would not last until the logout is
    // answered. The same function serves success and failure, so the user gets to the form and the
    // reason either way.
    const auto explain = [this, refusal] {
        gotoLogin();
        AMFServiceStatus::showStatus(refusal.statusCode, refusal.statusMessage);
    };
    amfService().addRequest(AMFServiceMethod::LOGOUT, {this, explain}, {this, explain});
}

/// Starts over as at the start: the loading screen stands until the session is known, since a sign-in form shown
/// meanwhile would go from under the user's hands once the session turns out to hold.
void Core::reload() {
    removeApplication();
    removeLogin();
    // Needed because both startSession() and showLogin() take the loading screen away.
    addChild(_loading);
    checkSession();
}

void Core::gotoLogin() {
    removeApplication();
    showLogin();
}

void Core::onAnotherClient() {
    removeApplication();
    // Has to follow removeApplication(), which would take the alert away with the other windows.
    // The sign-in form comes when the alert is answered.
    Alert::show("User logged in from another location", {this, &Core::showLogin});
}

void Core::onConnectFailed() {
    removeApplication();
    make<Reconnect>(Alert::Handler{this, &Core::checkSession}, Alert::Handler{this, &Core::showLogin})->open();
}

} // namespace qb
