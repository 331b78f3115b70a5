#include "features/google/google_manager.h"

#include "base/clock.h"
#include "base/trace.h"
#include "connections/amf_service.h"
#include "features/google/oauth/google_grant_flow.h"
#include "model/users/user_info.h"
#include "platform/display/stage.h"
#include "platform/net/http.h"
#include "platform/system/deployment.h"
#include "platform/system/device/identity_sign_in.h"

namespace qb {
namespace {

constexpr double REFRESH_DELAY = 3'000'000;
constexpr double NATIVE_SIGN_IN_DELAY = 3000;

struct State {
    Weak<Stage> stage;
    Ref<GoogleGrantFlow> flow;
    Ref<HttpTransfer> revocation;
    /// One waiting callback for all flows: a new flow replaces it.
    GoogleManager::GrantHandler pending;
    Callback<> pendingRevocation;
    DelayedCall refreshTimer;
    DelayedCall nativeSignIn;
};

State& state() {
    static State instance;
    return instance;
}

void stopFlow() {
    if (const Ref<GoogleGrantFlow> flow = std::exchange(state().flow, nullptr))
        flow->cancel();
}

void armRefreshTimer() {
    State& s = state();
    s.refreshTimer.cancel();
    if (GoogleManager::isLinked() && GoogleManager::allowAutoRefresh)
        s.refreshTimer = delay(REFRESH_DELAY, [] { GoogleManager::getAccessTokenFromRefresh(); });
}

/// Hands the result to the waiting callback, which a callback may replace by starting another flow.
void handOver(const GoogleGrant& grant) {
    const GoogleManager::GrantHandler onGrant = std::exchange(state().pending, {});
    onGrant(grant);
}

void onImplicitGrant(const GoogleGrant& grant) {
    state().flow = nullptr;
    trace("Google implicit grant ended");
    GoogleManager::accessToken = grant.accessToken;
    handOver(grant);
    armRefreshTimer();
}

void onCodeGrant(const GoogleGrant& grant) {
    state().flow = nullptr;
    trace("Google code grant ended");
    GoogleManager::accessToken = grant.accessToken;
    GoogleManager::refreshToken = grant.refreshToken;
    handOver(grant);
    armRefreshTimer();
}

void onRefreshGrant(const GoogleGrant& grant) {
    state().flow = nullptr;
    trace("Google refresh grant ended");
    GoogleManager::accessToken = grant.accessToken;
    handOver(grant);
    armRefreshTimer();
}

void startFlow(GoogleGrantFlow::Kind kind, const GoogleManager::GrantHandler& onGrant,
               void (*onResult)(const GoogleGrant&)) {
    stopFlow();
    state().pending = onGrant.retained();
    state().flow = make<GoogleGrantFlow>(kind, onResult, state().stage, GoogleManager::refreshToken);
}

void onRevoked(const HttpResponse&) {
    state().revocation = nullptr;
    trace("Google revocation ended");
    std::exchange(state().pendingRevocation, {})();
}

void onStoredRefreshToken(const AMFResult& answer) {
    if (!answer.ok() || answer.data.text().empty())
        return;
    GoogleManager::refreshToken = answer.data.text();
    GoogleManager::getAccessTokenFromRefresh();
}

} // namespace

void GoogleManager::resumeLink() {
    amfService().addRequest(AMFServiceMethod::GOOGLE_GET_REFRESH_TOKEN, &onStoredRefreshToken, {}, UserInfo::userId());
}

void GoogleManager::init(Stage& stage) {
    if (!state().stage)
        state().stage = Weak<Stage>(&stage);
    allowAutoRefresh = true;
}

void GoogleManager::kill() {
    State& s = state();
    stopFlow();
    if (const Ref<HttpTransfer> revocation = std::exchange(s.revocation, nullptr))
        revocation->cancel();
    s.refreshTimer.cancel();
    s.nativeSignIn.cancel();
    s.stage = nullptr;
    s.pending = {};
    s.pendingRevocation = {};
    accessToken.clear();
    refreshToken.clear();
    allowAutoRefresh = false;
    trace("Google tokens forgotten");
}

void GoogleManager::getAccessToken(const GrantHandler& onGrant) {
    if (isLinked())
        return getAccessTokenFromRefresh(onGrant);
    startFlow(GoogleGrantFlow::Kind::IMPLICIT, onGrant, &onImplicitGrant);
}

void GoogleManager::getRefreshAndAccessToken(const GrantHandler& onGrant) {
    if (isLinked())
        return getAccessTokenFromRefresh(onGrant);
    startFlow(GoogleGrantFlow::Kind::CODE, onGrant, &onCodeGrant);
}

void GoogleManager::getAccessTokenFromRefresh(const GrantHandler& onGrant) {
    startFlow(GoogleGrantFlow::Kind::REFRESH, onGrant, &onRefreshGrant);
}

void GoogleManager::revokeRefreshToken(const Callback<>& onDone) {
    const std::string token = std::exchange(refreshToken, {});
    state().refreshTimer.cancel();
    revokeToken(token, onDone);
}

void GoogleManager::revokeToken(const std::string& token, const Callback<>& onDone) {
    State& s = state();
    stopFlow();
    s.pending = {};
    s.pendingRevocation = onDone.retained();
    if (const Ref<HttpTransfer> earlier = std::exchange(s.revocation, nullptr))
        earlier->cancel();
    trace("Google revocation");
    s.revocation =
        Http::get(Deployment::current().google.revokeUrl + "?" + formEncoded({{"token", token}}), &onRevoked);
}

void GoogleManager::mobileGoogleAccess(const GrantHandler& onGrant) {
    IdentitySignIn* identity = IdentitySignIn::installed();
    if (!identity)
        return;
    stopFlow();
    state().pending = onGrant.retained();
    const Deployment::Google& google = Deployment::current().google;
    trace("Google native sign-in");
    identity->setup(
        {.clientId = google.clientId,
         .iosClientId = google.iosClientId,
         .clientSecret = google.clientSecret,
         .requestIdToken = true,
         .requestServerAuthCode = true},
        {.onSetupComplete = [] { state().nativeSignIn = delay(NATIVE_SIGN_IN_DELAY, &GoogleManager::signIn); },
         .onSignedIn =
             [] {
                 if (IdentitySignIn* current = IdentitySignIn::installed())
                     current->requestToken();
             },
         .onSignedOut = [] {},
         .onTokenUpdated =
             [](const std::string& token) {
                 if (!token.empty())
                     handOver({.accessToken = token});
             },
         .onError =
             [](const IdentitySignIn::Error& error) {
                 trace("Google native sign-in failed for ", error.user, ": ", error.type);
                 trace(error.error, " (", error.errorCode, ")");
             }});
}

void GoogleManager::signIn() {
    if (IdentitySignIn* identity = IdentitySignIn::installed())
        identity->signIn();
}

} // namespace qb
