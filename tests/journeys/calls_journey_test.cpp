// Calls and conferences between real clients: each camera shows its own colour and each microphone plays its own
// tone, and the other side decodes them.
#include "journeys/calls_journey.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

constexpr int COLOR_TOLERANCE = 40;
constexpr const char* NO_VIDEO = "NO VIDEO AVAILABLE";

void hearsTones(Client& client, const std::vector<int>& tones) {
    client.run("tones " + join(mapped(tones, [](int tone) { return concat(tone); }), " "));
}

TEST_F(CallsJourney, ACallCarriesCameraAndMicrophoneBothWaysUntilTheyAreSwitchedOff) {
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    openContacts(a);
    pick(a, "Bob");
    a.click(tip("Call"));
    a.sees(part("Calling"));
    a.sees("Bob");
    b.sees(part("Incoming call from"));
    b.click("Accept");
    b.sees(icon("HANGUP_ICON_COLOR"));
    openContacts(b);

    // Both start with sound only.
    hearsTones(b, {TONES[0]});
    hearsTones(a, {TONES[1]});
    a.sees(Target(NO_VIDEO).in("memberVideo"));
    b.sees(Target(NO_VIDEO).in("memberVideo"));

    a.click(tip("Cam"));
    b.seesNo(Target(NO_VIDEO).in("memberVideo"));
    b.seesColor(named("memberVideo"), CAMERA_COLORS[0], COLOR_TOLERANCE);
    a.seesColor(named("ownVideo"), CAMERA_COLORS[0], COLOR_TOLERANCE);
    a.screenshot("call-camera-on");
    b.screenshot("call-camera-seen");

    a.click(tip("Mic"));
    hearsTones(b, {});
    hearsTones(a, {TONES[1]});
    a.click(tip("Cam"));
    b.sees(Target(NO_VIDEO).in("memberVideo"));
    a.sees("Your camera is disabled");
}

} // namespace
} // namespace qb::test
