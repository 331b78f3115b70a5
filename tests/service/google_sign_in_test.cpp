/*
 * Checks signing up and signing in with a Google account, the keeping of refresh tokens, and that
 * a slow Google holds up no other caller. A local fake plays Google: a test sets its account, has
 * it issue an access token and passes that token to the service, which asks the fake whom it
 * belongs to. The address proved this way is stored with the asking session, so a sign-up must
 * come from the same client that asked for the details.
 */
#include "service/store/database.h"
#include "service/store/sessions.h"
#include "support/google_fake.h"
#include "support/service_client.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace qb::test {
namespace {

/// The service, told where Google is.
class ServiceGoogle : public testing::Test {
protected:
    // The order matters: the fake and the folder must exist before the service starts, since its
    // settings file is written from the one into the other. Destruction runs the other way, so the
    // service goes before the fake it asks.
    GoogleFake google;
    TemporaryFolder folder;
    ServiceProcess service{{"--google", google.writeSettings(folder / "google.json")}};
    ServiceClient client{service};
};

TEST_F(ServiceGoogle, OnlyTheAddressThatGoogleVouchedForSignsUpAndThenSignsIn) {
    // The fake never issued this token, so it vouches for nobody.
    EXPECT_EQ(client.status("Service_Auth.getGoogleDetails", {"ya29.forged"}), 422);
    google.setAccount({.email = "zoe@example.com", .givenName = "Zoe", .familyName = "Park"});
    const std::string token = google.issueAccessToken();
    // The token is genuine, but no user has this address yet, and signing in does not create one.
    EXPECT_EQ(client.status("Service_Auth.loginGoogle", {token, "desktop"}), 422);

    const Value details = client.data("Service_Auth.getGoogleDetails", {token});
    EXPECT_EQ(details["email"].text(), "zoe@example.com");
    EXPECT_EQ(details["given_name"].text(), "Zoe");
    EXPECT_EQ(details["family_name"].text(), "Park");
    // This session has proved Zoe's address, which does not let it sign up another one.
    EXPECT_EQ(client.status("Service_Auth.signup", {"eve@example.com", "p", "p", "E", "E", "eve", "E", "google"}), 403);
    // Another session has proved nothing.
    EXPECT_EQ(ServiceClient(service).status("Service_Auth.signup",
                                            {"zoe@example.com", "p", "p", "Zoe", "Park", "zoe", "Park", "google"}),
              403);
    ASSERT_EQ(client.status("Service_Auth.signup",
                            {"zoe@example.com", "pw", "pw", "Zoe", "Park", "zoe", "Park Films", "google"}),
              200);

    // A new session without any proof of its own: once the user exists, a token for the address is
    // enough to sign in.
    ServiceClient other(service);
    const Value signedIn = other.data("Service_Auth.loginGoogle", {google.issueAccessToken(), "desktop"});
    EXPECT_FALSE(signedIn["sessionId"].text().empty());
    EXPECT_EQ(signedIn["email"].text(), "zoe@example.com");
    EXPECT_EQ(other.data("Service_Auth.isUser")["isLoggedUser"], Value(true));
    EXPECT_EQ(signedIn["id"].toId(), service.db().id("SELECT id FROM users WHERE email = 'zoe@example.com'"));
}

// Google vouches for a token as often as it is asked, and each visitor who asks has a session opened for him: one
// address keeps no more of them than a user keeps of his own, so that asking without end grows nothing. The latest
// still signs up.
TEST_F(ServiceGoogle, ATokenAskedAboutWithoutEndKeepsOnlyItsAddresssLatestSessions) {
    google.setAccount({.email = "zoe@example.com", .givenName = "Zoe", .familyName = "Park"});
    const std::string token = google.issueAccessToken();
    // Each temporary client opens a session of its own, so the limit is already reached when the
    // fixture's client asks. Were the limit 3, four sessions would have asked and three would
    // remain. The fixture's client must ask last, since it is the one that signs up afterwards.
    for (int asked = 0; asked < service::MOST_SESSIONS_PER_USER; ++asked)
        ASSERT_EQ(ServiceClient(service).status("Service_Auth.getGoogleDetails", {token}), 200);
    client.data("Service_Auth.getGoogleDetails", {token});
    EXPECT_EQ(service.db().id("SELECT count(*) FROM sessions WHERE proven_email = 'zoe@example.com'"),
              Id(service::MOST_SESSIONS_PER_USER));
    EXPECT_EQ(client.status("Service_Auth.signup",
                            {"zoe@example.com", "pw", "pw", "Zoe", "Park", "zoe", "Park Films", "google"}),
              200);
}

TEST_F(ServiceGoogle, ASignInAfterASignUpKeepsTheRefreshTokenSealedForItsUserAlone) {
    const TestUser ann = service.addUser("Ann");
    const TestUser bob = service.addUser("Bob");
    google.setAccount({.email = ann.email});
    // The user was made without Google and is found by the address alone. The refresh token is
    // handed over with the sign-in.
    const Value signedIn = client.data("Service_Auth.loginGoogle", {google.issueAccessToken(), "1//refresh", 3600});
    ASSERT_EQ(signedIn["id"].toId(), ann.id);
    const std::string sealed =
        service.db().row("SELECT sealed_refresh_token AS sealed FROM users WHERE id = ?", ann.id)->text("sealed");
    EXPECT_FALSE(sealed.empty());
    // The stored text must not contain the token as it was sent, while its owner still gets it
    // back unchanged below.
    EXPECT_EQ(sealed.find("1//refresh"), std::string::npos);
    EXPECT_EQ(client.data("Service_Auth.getRefreshToken", {ann.id}).text(), "1//refresh");
    EXPECT_EQ(client.status("Service_Auth.getRefreshToken", {bob.id}), 403);
}

TEST_F(ServiceGoogle, ALinkedRefreshTokenIsAnnouncedToItsOwnerAlone) {
    const TestUser ann = service.addUser("Ann");
    const TestUser bob = service.addUser("Bob");
    ServiceClient annOnChannel(service, ann);
    ServiceClient bobOnChannel(service, bob);
    // Both channels are open before the token is linked, so Bob's silence cannot come from his not
    // listening.
    ASSERT_TRUE(annOnChannel.connect());
    ASSERT_TRUE(bobOnChannel.connect());
    client.signIn(ann);
    ASSERT_EQ(client.status("Service_Auth.setRefreshToken", {bob.id, "1//stolen"}), 403);
    client.data("Service_Auth.setRefreshToken", {ann.id, "1//linked"});
    // The token is linked from another session of Ann's, and her channel still hears of it.
    // Waiting for her event first means the push has gone out before Bob's channel is checked. The
    // refused token must not show up either, as the first event carries the linked one.
    const Value pushed = annOnChannel.next("google");
    EXPECT_EQ(pushed["action"].text(), "add");
    EXPECT_EQ(pushed["refreshToken"].text(), "1//linked");
    EXPECT_TRUE(bobOnChannel.received("google").empty());
}

// Asking Google takes no lock: others are answered while Google is slow.
TEST_F(ServiceGoogle, AnotherCallerIsAnsweredWhileGoogleIsSlowToVouch) {
    google.setAccount({.email = "zoe@example.com"});
    const std::string token = google.issueAccessToken();
    google.holdUserInfo(true);
    // Written by the asking thread and read by the test's, hence atomic. It stays 0 until the held
    // call is answered.
    std::atomic<int> asked = 0;
    std::thread asking([&] { asked = client.status("Service_Auth.getGoogleDetails", {token}); });
    const auto askedGoogle = [&] {
        return std::ranges::any_of(
            google.requests(), [](const auto& request) { return request.line.find("userinfo") != std::string::npos; });
    };
    // Waits up to ten seconds, 1000 times 10 milliseconds, for the service's question to reach the
    // fake. Without this the other caller could be answered before Google was asked at all, and
    // the test would prove nothing.
    for (int tries = 0; tries < 1000 && !askedGoogle(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(askedGoogle());

    EXPECT_EQ(ServiceClient(service).data("Service_Auth.isUser")["isLoggedUser"], Value(false));
    // The first call is still waiting, so the answer above was given during the wait and not after
    // it.
    EXPECT_EQ(asked, 0);
    // The hold must end before the join, because the thread returns only once its call is
    // answered.
    google.holdUserInfo(false);
    asking.join();
    EXPECT_EQ(asked, 200);
}

} // namespace
} // namespace qb::test
