/*
 * Takes a client through signing up, signing in by password or Google, being sent away by a second
 * client, and losing the channel, the gateway or the whole service. Network faults come from a
 * gate that a test shuts and opens between client and service, or from a port that stays silent.
 * Time is moved by advancing the client's clock, so a timeout is reached without waiting it out.
 * SigninJourney carries the shared checks, of which the one on the traces needs a client started
 * with tracing on. What stays behind is checked too: secrets in the log and on disk, and objects
 * in memory.
 */
#include "base/lists.h"
#include "service/store/database.h"
#include "support/google_fake.h"
#include "support/journey.h"
#include "support/port_gate.h"

#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qb::test {
namespace {

using namespace testing;

// Tests push the client's clock on by these amounts in one step. Each must reach the client's own
// interval of that kind, or the expected message never comes.
constexpr double CHANNEL_RECONNECTION = 5'000;
constexpr double CONNECTION_CHECK = 15'000;
constexpr double CONNECTION_TIMEOUT = 15'000;

/// A port that takes connections and never says a word.
class SilentPort {
public:
    // Port 0 lets the system pick a free one, which getsockname then reads back. Nothing calls
    // accept: the system completes a connection by itself while the queue of 8 has room, so a
    // client gets connected and then hears nothing.
    SilentPort() : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t length = sizeof address;
        if (bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(_socket, 8) != 0 ||
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("No silent port");
        _port = ntohs(address.sin_port);
    }
    ~SilentPort() { close(_socket); }

    int port() const { return _port; }

private:
    int _socket;
    int _port = 0;
};

struct SigninJourney : GoogleSide, Journey {
    // GoogleSide is the first base and so is built before Journey, which takes googleSettings as
    // an argument. Swapping the two bases would reverse that.
    SigninJourney() : Journey({"--google", googleSettings}) {}

    // Both must hold: the header has its name and the busy cursor is gone, so a step after this
    // call meets a client that is ready.
    static void seesTheWorkplace(Client& client) {
        client.sees(named("userName"));
        client.seesNo(ofClass("BusyCursorMc"));
    }

    /// What the client traced, stamped by its one trace log, holds none of these and only masked session ids.
    static void tracesHoldNone(const Client& client, const std::vector<std::string>& secrets) {
        // The first two checks demand that requests were traced at all; an empty log would
        // otherwise pass as free of secrets. The third refuses a session id that starts with
        // anything but an asterisk.
        const std::string log = client.log();
        EXPECT_THAT(log, ContainsRegex("\\[[0-9:]{12}\\] doRequest\\(\\) Service_Auth"));
        EXPECT_THAT(log, HasSubstr("\"sessionId\":\"***\""));
        EXPECT_THAT(log, Not(ContainsRegex("sessionId\":\"[^*]")));
        for (const std::string& secret : secrets)
            EXPECT_THAT(log, Not(HasSubstr(secret))) << secret;
    }

    /// Only the stand-in for the system's credential store may hold a secret; the client log is looked at apart.
    static void storesHoldNone(const Client& client, const std::vector<std::string>& secrets) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(client.home().path())) {
            if (!entry.is_regular_file() || entry.path().stem() == "fake-keychain" || entry.path().stem() == "client")
                continue;
            const std::string content = readFile(entry.path());
            for (const std::string& secret : secrets)
                EXPECT_THAT(content, Not(HasSubstr(secret))) << entry.path();
        }
    }

    static ClientOptions traced() { return {.environment = {{"QUILLBROOK_TRACE", "1"}}}; }
};

TEST_F(SigninJourney, ANewAccountOpensUnderTheHelpGuideWithTwoClocks) {
    // This zone lies five and a half hours ahead of GMT, which is the GMT+0530 expected on the
    // clock below.
    Client& a = startClient("A", {.environment = {{"TZ", "Asia/Kolkata"}}});
    a.click("Create free account");
    fillSignUp(a, "ivy+work@example.com", "first secret");
    // The trailing blank makes the two passwords differ, so the comparison must not trim them.
    a.fill(named("Re-type your password"), "first secret ");
    a.click("Sign Up");
    a.sees("Please re-enter password");

    a.fill(named("Re-type your password"), "first secret");
    a.click("Sign Up");
    seesTheWorkplace(a);
    a.sees(part("Learn more"));
    a.seesCount(ofClass("TimeView"), 2);
    a.sees(tip("GMT+0530"));
    EXPECT_THAT(a.textOf(named("userName")), HasSubstr("Ivy"));

    a.click(part("Learn more"));
    a.seesNo(part("Learn more"));
    a.seesNo(part("Find your way"));
    EXPECT_EQ(service.db().id("SELECT count(*) FROM users WHERE email = 'ivy+work@example.com' AND name = 'Ivy'"), 1);
}

// No zone option has +14:00: the account takes the nearest one's, and so the first start is over.
TEST_F(SigninJourney, ADeviceAtAnOffsetWithoutAnOptionGetsTheNearestZoneAndTheGuideOnlyOnce) {
    Client& a = startClient("A", {.environment = {{"TZ", "Pacific/Kiritimati"}}});
    a.click("Create free account");
    fillSignUp(a, "ivy@example.com", "first secret");
    a.click("Sign Up");
    seesTheWorkplace(a);
    a.sees(part("Learn more"));
    // The device is 14 hours ahead of GMT; Tongatapu, at 13, is the nearest offset on offer.
    a.sees(tip("Pacific/Tongatapu time"));
    a.click(part("Learn more"));

    a.hover(named("userName"));
    a.click("Sign out");
    a.click("OK");
    a.fill(named("password"), "first secret");
    a.click("Sign in with email");
    seesTheWorkplace(a);
    a.sees(tip("Pacific/Tongatapu time"));
    a.seesNo(part("Learn more"));
}

TEST_F(SigninJourney, AWrongPasswordIsExplainedAndARememberedOneNeedsNoTyping) {
    const TestUser ann = service.addUser("Ann");
    Client& a = startClient("A", traced());
    a.fill(named("email"), ann.email);
    a.fill(named("password"), "not her password");
    a.click("Sign in with email");
    a.sees(part("Incorrect login or password"));
    a.sees(part("\"Sign In with Google\"."));
    a.click("OK");

    a.fill(named("password"), ann.password);
    a.click(named("rememberMe"));
    a.click("Sign in with email");
    seesTheWorkplace(a);

    a.restart();
    seesTheWorkplace(a);
    // The check runs while the password is remembered, since after signing out it would have
    // little left to find.
    storesHoldNone(a, {ann.password});

    a.hover(named("userName"));
    a.click("Sign out");
    a.sees("Do you want to Sign out?");
    a.click("OK");
    a.sees("Sign in with email");
    a.sees(ann.email);
    // The address is remembered and the password is not: the caret waits in the empty password.
    EXPECT_EQ(a.textOf(input().in("email")), ann.email);
    EXPECT_EQ(a.textOf(input().in("password")), "");
    tracesHoldNone(a, {ann.password, "not her password"});
}

TEST_F(SigninJourney, ASecondClientSendsTheFirstAwayAndALostChannelCanBeRejoined) {
    const TestUser ann = service.addUser("Ann");
    Client& a = signIn(ann);

    PortGate channel(service.port("rtmp"));
    Client& b = signIn(ann, {.arguments = {"--rtmp", concat("rtmp://127.0.0.1:", channel.port(), "/qb")}});
    a.sees("User logged in from another location");
    a.click("OK");
    a.sees("Sign in with email");

    channel.close();
    b.advanceClock(CHANNEL_RECONNECTION);
    b.sees("Internet connection temporarily lost");
    b.seesNo(named("userName"));
    channel.open();
    b.click("Connect");
    seesTheWorkplace(b);
    // Coming back is no sign-in elsewhere.
    a.sees("Sign in with email");
    a.seesNo("User logged in from another location");
}

TEST_F(SigninJourney, AStoppedGatewayIsReportedAndTheWorkplaceComesBackWithIt) {
    const TestUser ann = service.addUser("Ann");
    PortGate gateway(service.port("domain"));
    Client& a = signIn(ann, {.arguments = {"--domain", concat("127.0.0.1:", gateway.port())}});

    gateway.close();
    a.advanceClock(CONNECTION_CHECK);
    a.sees("Internet connection temporarily lost");
    gateway.open();
    a.click("OK");
    seesTheWorkplace(a);
    a.seesNo("Internet connection temporarily lost");
}

TEST_F(SigninJourney, AServiceThatGoesAwayIsToldOfOnceThoughEveryLineNoticesIt) {
    const TestUser ann = service.addUser("Ann");
    PortGate gateway(service.port("domain"));
    Client& a = signIn(ann, {.arguments = {"--domain", concat("127.0.0.1:", gateway.port())},
                             .environment = {{"QUILLBROOK_TRACE", "1"}}});

    // The gate is shut before the service goes down. The service is soon up again, but the client
    // can't reach the gateway until the test opens the gate, which keeps the loss in place for the
    // second notice.
    gateway.close();
    service.kill();
    service.start();
    a.sees(part("Temporarily unable connect to server."));
    // The connection check then meets the shut gateway: the same loss, heard a second time.
    a.advanceClock(CONNECTION_CHECK);
    // Counting alerts makes sense only after the second loss was noticed, and the trace is where
    // that shows. This is why the client is started with tracing on.
    a.waitUntil([&] { return a.log().find("Internet connection temporarily lost") != std::string::npos; },
                "the lost gateway traced");
    EXPECT_EQ(a.count(ofClass("Alert")), 1);
    EXPECT_FALSE(a.shows("Internet connection temporarily lost"));

    gateway.open();
    a.click("OK");
    seesTheWorkplace(a);
}

TEST_F(SigninJourney, ASilentChannelLeadsBackToTheSignInScreen) {
    const TestUser ann = service.addUser("Ann");
    const SilentPort channel;
    Client& a = startClient("A", {.arguments = {"--rtmp", concat("rtmp://127.0.0.1:", channel.port(), "/qb")}});
    submitSignIn(a, ann);
    a.advanceClock(CONNECTION_TIMEOUT);
    a.sees(part("Temporarily unable connect to server."));
    a.click("OK");
    a.sees("Sign in with email");
    a.seesNo(named("userName"));
}

TEST_F(SigninJourney, AChannelRefusedAtSignInLeavesTheMessengerOut) {
    const TestUser ann = service.addUser("Ann");
    PortGate channel(service.port("rtmp"));
    // The port is shut before the client starts, so the connection is refused outright. That costs
    // the user the messenger, whereas a silent port, as in the test before, ends the sign-in.
    channel.close();
    Client& a = startClient("A", {.arguments = {"--rtmp", concat("rtmp://127.0.0.1:", channel.port(), "/qb")}});
    submitSignIn(a, ann);
    a.sees("Failed initialized RTMP Service. Messenger will be disabled.");
    a.click("OK");
    seesTheWorkplace(a);
    a.sees("FILES");
    EXPECT_FALSE(a.shows(tip("Open Contacts")));
    EXPECT_FALSE(a.shows("CONTACTS"));

    // The refused channel is given up, so an open port later changes nothing for this sign-in.
    channel.open();
    a.advanceClock(CHANNEL_RECONNECTION);
    a.click("FILES");
    seesTheWorkplace(a);
    EXPECT_FALSE(a.shows(tip("Open Contacts")));
}

TEST_F(SigninJourney, AFailingPeerServiceIsReportedOverAPointerThatIsFree) {
    const TestUser ann = service.addUser("Ann");
    PortGate peers(service.port("rtmfp"));
    peers.close();
    // The peer address is changed in a copy of the deployment file. The text to replace must match
    // the file exactly, or the client would go straight to the service, past the gate.
    const std::string direct = concat("rtmfp://127.0.0.1:", service.port("rtmfp"));
    const std::string deployment = folder / "deployment.json";
    writeFile(deployment,
              replaceAll(readFile(service.deploymentPath()), direct, concat("rtmfp://127.0.0.1:", peers.port())));
    Client& a = startClient("A", {.arguments = {"--deployment", deployment}});
    submitSignIn(a, ann);
    a.sees(part("Temporarily unable connect to server."));
    a.seesNo(ofClass("BusyCursorMc"));

    peers.open();
    a.click("OK");
    seesTheWorkplace(a);
}

TEST_F(SigninJourney, WithoutAnAnswerFromThePeerServiceTheWorkplaceOpensAllTheSame) {
    const TestUser ann = service.addUser("Ann");
    const SilentPort peers;
    const std::string deployment = folder / "deployment.json";
    writeFile(deployment,
              replaceAll(readFile(service.deploymentPath()), concat("rtmfp://127.0.0.1:", service.port("rtmfp")),
                         concat("rtmfp://127.0.0.1:", peers.port())));
    Client& a = startClient("A", {.arguments = {"--deployment", deployment}});
    submitSignIn(a, ann);
    // Here a timeout is no failure: refusal by the peer service brings an alert, silence only a
    // delay.
    a.advanceClock(CONNECTION_TIMEOUT);
    seesTheWorkplace(a);
    a.seesNo(part("Temporarily unable connect to server."));
}

TEST_F(SigninJourney, SessionsThatEndLeaveNothingBehind) {
    const TestUser ann = service.addUser("Ann");
    Client& a = signIn(ann);
    Client& b = startClient("B");
    // Expects Ann to be signed in on the first client and leaves her signed in on the second, with
    // the first back at the sign-in screen. Calls must therefore alternate in direction.
    const auto sendAway = [&](Client& from, Client& to) {
        signIn(to, ann);
        from.sees("User logged in from another location");
        from.click("OK");
        from.sees("Sign in with email");
    };
    // One exchange each way comes before the count, so that what a client builds once and keeps is
    // already part of the baseline.
    sendAway(a, b);
    sendAway(b, a);
    // What closes with an animation lives until that has run.
    a.advanceClock(2000);
    const std::map<std::string, int> settled = a.census();
    // Each round ends as it began, with Ann signed in on the same client, so the two counts
    // compare like with like. Four rounds make eight further hand-overs, enough for a leftover of
    // each to add up.
    for (int round = 0; round < 4; ++round) {
        sendAway(a, b);
        sendAway(b, a);
    }
    a.advanceClock(2000);
    const std::map<std::string, int> later = a.census();
    for (const char* kind : {"objects", "listeners", "timers"})
        EXPECT_EQ(later.at(kind), settled.at(kind)) << kind;

    const TestUser bob = service.addUser("Bob");
    signIn(b, ann);
    a.click("OK");
    submitSignIn(a, bob);
    a.sees("Bob's account");
    EXPECT_THAT(a.texts(), Each(Not(HasSubstr("Ann"))));
}

TEST_F(SigninJourney, GoogleSignsInTheAccountOfItsAddressAndSignsUpANewOne) {
    const TestUser ann = service.addUser("Ann");
    // Google reports the address of an account that already exists, so the sign-in must land in
    // that account.
    google.setAccount({.email = ann.email, .givenName = "Ann", .familyName = "Lee"});
    Client& a = startClient("A", traced());
    a.fill(named("email"), "typed@example.com");
    a.fill(named("password"), "typed but unproved");
    a.click(named("rememberMe"));
    a.click("Sign in with Google");
    seesTheWorkplace(a);
    EXPECT_THAT(a.textOf(named("userName")), HasSubstr("Ann"));
    a.hover(named("userName"));
    a.click("Sign out");
    a.click("OK");
    a.sees("Sign in with email");
    // Nothing of the two fields was proved by the Google sign-in, so nothing of them is remembered.
    a.seesNo("typed@example.com");

    google.setAccount({.email = "zoe@example.com", .givenName = "Zoe", .familyName = "Park"});
    a.click("Sign in with Google");
    a.sees(part("There is no account for this Google address yet."));
    a.click("OK");

    a.click("Create free account");
    a.click("Sign Up with Google");
    // The name typed here wins over the given name Zoe from Google, as the lower-case zoe in the
    // header shows.
    a.fill(named("User name"), "zoe");
    a.fill(named("Account name"), "Park Films");
    a.click(Target("Sign Up").in("SignUpGoogle"));
    seesTheWorkplace(a);
    EXPECT_EQ(a.textOf(named("userName")), "zoe");
    EXPECT_EQ(service.db().id("SELECT count(*) FROM users WHERE email = 'zoe@example.com' AND name = 'zoe' AND "
                              "sealed_refresh_token IS NOT NULL"),
              1);
    std::vector<std::string> secrets = google.issuedAccessTokens();
    append(secrets, google.issuedRefreshTokens());
    // An empty list would make the two checks below pass without looking for a single token.
    ASSERT_THAT(secrets, Not(IsEmpty()));
    secrets.push_back("typed but unproved");
    tracesHoldNone(a, secrets);
    storesHoldNone(a, secrets);
}

} // namespace
} // namespace qb::test
