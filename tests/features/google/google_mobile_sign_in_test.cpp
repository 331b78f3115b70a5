/*
 * Drives GoogleManager's mobile access against a fake tablet identity while the test moves the
 * clock by hand. The fake answers inside each call, so set-up leads on to sign-in, token and grant
 * with no wait except the manager's own delay before signing in.
 */
#include "features/google/google_manager.h"
#include "platform/system/device/identity_sign_in.h"
#include "platform/system/platform.h"
#include "support/stage_fixture.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

constexpr double NATIVE_SIGN_IN_DELAY = 3000;

/// A tablet's Google sign-in that does at once whatever it is asked.
class FakeIdentity : public IdentitySignIn {
public:
    void setup(const Options& given, Handlers givenHandlers) override {
        options = given;
        handlers = std::move(givenHandlers);
        // Comes after the handlers are stored, since the callback may lead straight back into
        // signIn() or requestToken(), which use them.
        handlers.onSetupComplete();
    }
    void signIn() override {
        ++signIns;
        handlers.onSignedIn();
    }
    void requestToken() override { handlers.onTokenUpdated(token); }

    Options options;
    Handlers handlers;
    int signIns = 0;
    std::string token = "tablet-token";

private:
    // Declared last, so it is built after the fields above and destroyed before them.
    Scope _installed{*this};
};

class GoogleMobileSignIn : public test::StageFixture {
protected:
    void TearDown() override {
        // Runs while the fake and the platform scope still exist, as members are destroyed only
        // after TearDown.
        GoogleManager::kill();
        StageFixture::TearDown();
    }

    Platform::Scope android{"AND"};
    FakeIdentity identity;
};

TEST_F(GoogleMobileSignIn, TheTabletSignsInAfterItsSetUpAndHandsOverTheAccessTokenAlone) {
    GoogleManager::init(stage());
    // Set beforehand so that overwriting it, or copying it into the grant, would show below.
    GoogleManager::refreshToken = "held";
    std::vector<GoogleGrant> grants;
    GoogleManager::mobileGoogleAccess([&](const GoogleGrant& grant) { grants.push_back(grant); });
    EXPECT_TRUE(identity.options.requestIdToken && identity.options.requestServerAuthCode);
    // At 2999 nothing is signed in; one more reaches 3000, and the grant arrives within that same
    // advance.
    advance(NATIVE_SIGN_IN_DELAY - 1);
    EXPECT_EQ(identity.signIns, 0);
    advance(1);
    EXPECT_EQ(identity.signIns, 1);
    ASSERT_EQ(grants.size(), 1U);
    EXPECT_EQ(grants[0].accessToken, "tablet-token");
    EXPECT_TRUE(grants[0].refreshToken.empty());
    // The flow leaves the tokens of the link as they were.
    EXPECT_EQ(GoogleManager::refreshToken, "held");
    EXPECT_TRUE(GoogleManager::accessToken.empty());

    // An empty token calls nothing back.
    identity.token.clear();
    GoogleManager::mobileGoogleAccess([&](const GoogleGrant& grant) { grants.push_back(grant); });
    advance(NATIVE_SIGN_IN_DELAY);
    // Both callbacks fill the same vector, so a second grant would make this 2.
    EXPECT_EQ(grants.size(), 1U);
}

} // namespace
} // namespace qb
