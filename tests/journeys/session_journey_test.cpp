// How a session begins, and how it comes through the loss of each connection.
#include "base/text.h"
#include "support/journey.h"
#include "support/port_gate.h"

namespace qb::test {
namespace {

using SigninJourney = Journey;

constexpr char CONNECTION_LOST[] = "Internet connection temporarily lost";
// The user name in the header stands for the whole workplace: a client that shows it is signed in,
// and one that lost its session must not.
const Target WORKPLACE = named("userName");

TEST_F(SigninJourney, TheKeyboardAloneSignsInAndARememberedLoginNeedsNoTyping) {
    const TestUser ann = service.addTeam().a;
    Client& a = startClient("A");
    a.fill(named("email"), "   ");
    a.screenshot("signin-screen");
    a.click("Sign in with email");
    a.sees("Please enter your email");
    a.click("OK");
    // No field is named here: the test counts on the keyboard focus being in the email field once
    // the alert is closed, and on the tab leading to the password.
    a.type(ann.email);
    a.key("tab");
    a.type("not her password");
    a.key("enter");
    a.sees("If you Signed Up using Google");
    a.screenshot("signin-refused");
    a.click("OK");

    a.click("Remember me");
    signIn(a, ann);
    a.restart();
    a.sees(WORKPLACE);
    a.sees("Ann's account");
    a.seesCount(ofClass("TimeView"), 2);
    a.screenshot("workplace");
}

TEST_F(SigninJourney, ASecondClientTakesOverAndOutlivesALostChannel) {
    const TestUser ann = service.addUser("Ann");
    PortGate channel(service.port("rtmp"));
    // The first client reaches the service directly and the second through the gate, so closing
    // the gate cuts the second one's channel alone.
    Client& first = signIn(ann);
    Client& second = startClient("second", {{"--rtmp", concat("rtmp://127.0.0.1:", channel.port(), "/qb")}});
    signIn(second, ann);
    first.sees("User logged in from another location");
    first.seesNo(WORKPLACE);
    first.click("OK");
    first.sees("Sign in with email");

    channel.close();
    // Each poll pushes the clock on by another 5000, so the loss is found however many intervals
    // the client needs to notice it.
    second.waitUntil([&] {
        second.advanceClock(5000);
        return second.shows(CONNECTION_LOST);
    });
    second.seesNo(WORKPLACE);
    channel.open();
    second.click("Connect");
    second.sees(WORKPLACE);
}

TEST_F(SigninJourney, ALostGatewayIsReportedAndConfirmingReloadsTheWorkplace) {
    PortGate gateway(service.port("domain"));
    Client& a = signIn(service.addUser("Ann"), {{"--domain", concat("127.0.0.1:", gateway.port())}});

    gateway.close();
    a.advanceClock(15'000);
    a.sees(CONNECTION_LOST);
    gateway.open();
    a.click("OK");
    a.seesNo(CONNECTION_LOST);
    a.sees(WORKPLACE);
}

} // namespace
} // namespace qb::test
