#pragma once

#include "ui/core/container.h"

namespace qb {

class Application;
class LoadingMessage;
class Login;
struct AMFResult;

/// The session controller: it decides whether the loading screen, the sign-in screen or the workplace is shown.
class Core : public Container {
public:
    /// Throws while another one is open.
    Core();

    /// Ends the session's work without signing out, and closes the remote-call connection.
    void close();

protected:
    void build() override;
    void draw() override;

private:
    void checkSession();
    void onSessionChecked(const AMFResult& answer);
    void takeStoredGoogleTokens();
    void signInAsRemembered();
    void showLogin();
    void removeLogin();
    void startSession();
    void removeApplication();

    void logout();
    void onUserDataRefused(const AMFResult& refusal);
    void reload();
    void gotoLogin();
    void onAnotherClient();
    void onConnectFailed();

    Ref<LoadingMessage> _loading;
    Ref<Login> _login;
    Ref<Application> _application;
};

} // namespace qb
