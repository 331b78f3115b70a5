// How long the other user's screen lags behind a camera in a call, on loopback, and whether that grows.
#include "base/text.h"
#include "bench/figure.h"
#include "support/client.h"
#include "support/service_process.h"

#include <chrono>
#include <thread>

namespace qb::bench {
namespace {

using test::Client;
using test::named;
using test::tip;

// The call's camera takes fifteen pictures a second.
constexpr double CAMERA_FRAME_MS = 1000.0 / 15;
constexpr int SAMPLES = 25;
constexpr auto SAMPLE_GAP = std::chrono::milliseconds(40);
constexpr auto CALL_LENGTH = std::chrono::seconds(60);
constexpr double FADE = 500;
constexpr double CLICK_WINDOW = 500;

struct Delays {
    double atStart = 0;
    double afterAMinute = 0;
};

test::ClientOptions clientOf(const test::ServiceProcess& service, const char* camera, const char* tone) {
    return {.arguments = {"--deployment", service.deploymentPath(), "--cameras", camera, "--tones", tone}};
}

void signIn(Client& client, const test::TestUser& user) {
    client.fill(named("email"), user.email);
    client.fill(named("password"), user.password);
    client.click("Sign in with email");
    client.sees(named("userName"));
    client.seesNo(test::ofClass("BusyCursorMc"));
}

void openContacts(Client& client) {
    client.click(tip("Open Contacts"));
    client.advanceClock(FADE);
    client.sees("FRIENDS");
}

/// The median age of the caller's picture on the callee's screen, in camera frames.
double delayInFrames(Client& watcher) {
    std::vector<double> ages;
    for (int sample = 0; sample < SAMPLES; ++sample) {
        ages.push_back(std::stod(watcher.run("age name:largeVideo").at(0)));
        std::this_thread::sleep_for(SAMPLE_GAP);
    }
    return median(std::move(ages)) / CAMERA_FRAME_MS;
}

// Ann calls Bob and shows her camera; Bob watches it over his whole screen.
Delays measure() {
    test::ServiceProcess service;
    const test::Team team = service.addTeam();
    Client ann("A", clientOf(service, "E04040", "440"));
    Client bob("B", clientOf(service, "40C040", "700"));
    signIn(ann, team.a);
    signIn(bob, team.b);
    openContacts(ann);
    ann.click(test::Target("Bob").in("friendsTab"));
    ann.advanceClock(CLICK_WINDOW);
    ann.click(tip("Call"));
    bob.sees(test::part("Incoming call from"));
    bob.click("Accept");
    ann.click(tip("Cam"));
    openContacts(bob);
    bob.seesColor(named("memberVideo"), 0xE04040, 40);
    bob.click(test::Target("Ann").in("memberVideo"));
    bob.sees(named("largeVideo"));

    Delays delays;
    delays.atStart = delayInFrames(bob);
    std::this_thread::sleep_for(CALL_LENGTH);
    delays.afterAMinute = delayInFrames(bob);
    return delays;
}

const Delays& delays() {
    static const Delays measured = measure();
    return measured;
}

const Figure FRAMES("call_delay_frames", 3, [] { return delays().atStart; });
const Figure DRIFT("call_delay_drift", 1.5, [] { return delays().afterAMinute / delays().atStart; });

} // namespace
} // namespace qb::bench
