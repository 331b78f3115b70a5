// The leader of a conference plays, pauses and steps a video, and points at it; the other member's player follows.
#include "calls_journey.h"
#include "clip_pictures.h"
#include "navigation_steps.h"
#include "slow_media.h"
#include "support/sample_media.h"

namespace qb::test {
namespace {

/// Of a clip of 40 seconds.
constexpr double FIVE_SECONDS_SHARE = 5.0 / 40;
constexpr double LOADED_SHARE = 8.0 / 40;
/// Some 170 KB make a second of that clip, so once the call is set up the eight seconds come within a quarter of a
/// minute even on a busy machine, and the video still passes its five seconds well before them.
constexpr int FASTER_LINE = 100'000;

void openFile(Client& client, const std::string& name, const char* viewer = "videoPlayer") {
    NavigationSteps::toFile(client, name);
    client.sees(named(viewer));
}

TEST_F(CallsJourney, TheLeadersPlayPauseAndStepMoveTheMembersVideoAndHisLaserShowsWithHisName) {
    const TestFile clip = service.addFile(team.project, team.a,
                                          makeClip(folder / "count.mp4", {.seconds = 40, .width = 640, .height = 360}));
    service.addComment(clip.version, team.b, "Look here", 60);
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    openFile(a, "count.mp4");
    openFile(b, "count.mp4");

    // Call settings sits at the right end of the call bar, clear of Blackboard, and opens on the press.
    openContacts(a);
    EXPECT_FALSE(a.boundsOf(tip("Call settings")).intersects(a.boundsOf(tip("Blackboard"))));
    a.press(tip("Call settings"));
    a.release();
    a.sees(exactly("Call settings").in("Window"));
    a.sees(ofClass("CameraMicSettings"));
    a.screenshot("leader-playback-call-settings");
    a.click(named("close").in("Window"));
    a.seesNo(ofClass("CameraMicSettings"));

    pick(a, "Bob");
    ring(a, b);
    accept(b);
    drive(a, {&b});
    // The tiles of the column's Video tab open no settings: in a call they stay on the bar, clear of the lead.
    a.sees(tip("Call settings"));
    for (const char* other : {"Stop driving conference", "Hang up", "Blackboard"})
        EXPECT_FALSE(a.boundsOf(tip("Call settings")).intersects(a.boundsOf(tip(other)))) << other;
    EXPECT_FALSE(a.boundsOf(tip("Stop driving conference")).intersects(a.boundsOf(tip("Hang up"))));
    a.screenshot("leader-playback-call-bar");
    b.advanceClock(5000);
    b.seesNo(part("is driving conference."));

    // Taking the lead stops the leader's video where it stands, for the members to start from there with him: on the
    // seek point that his picture stops on, which may lie past the one that his player last looked at.
    a.sees(tip("Play").in("VideoNavigationPanel"));
    b.sees(tip("Play").in("VideoNavigationPanel"));
    b.waitUntil([&] { return shownPicture(b) == shownPicture(a); }, "the leader's picture");

    // A step asked for while that stop still seeks is refused, and the leader asks again, as he would on seeing
    // nothing move.
    pressesUntil(
        a, tip("First frame"), [](int picture) { return picture == 0; }, "picture 0");
    b.waitUntil([&] { return shownPicture(b) == 0; }, "picture 0 for the member");
    pressesUntil(
        a, tip("Step forward"), [](int picture) { return picture > 0; }, "the second seek point");
    const int stepped = shownPicture(a);
    b.waitUntil([&] { return shownPicture(b) == stepped; }, concat("picture ", stepped));
    b.screenshot("leader-playback-follower");

    // The member's transport is covered: his click only names the leader, and his video stays where it is.
    b.click(tip("Play").anyway());
    b.sees(part("is driving conference."));
    b.sees(tip("Play").in("VideoNavigationPanel"));
    EXPECT_EQ(shownPicture(b), stepped);

    // A comment's seek point takes the members there with the leader.
    pressesUntil(
        a, tip("Go to time").at(0.5, 0.15), [&](int picture) { return picture != stepped; },
        "the comment's seek point");
    const int commented = shownPicture(a);
    b.waitUntil([&] { return shownPicture(b) == commented; }, concat("picture ", commented));

    a.click(tip("Play"));
    b.sees(tip("Pause").in("VideoNavigationPanel"));
    b.waitUntil([&] { return shownPicture(b) > commented; }, "the video playing on");
    a.click(tip("Pause"));
    b.sees(tip("Play").in("VideoNavigationPanel"));
    b.waitUntil([&] { return shownPicture(b) == shownPicture(a); }, "the picture that the leader stopped on");

    a.hover(tip("Pen"));
    a.click(tip("Laser pointer"));
    a.press(named("board").at(0.3, 0.4));
    a.moveTo(named("board").at(0.5, 0.5));
    a.moveTo(named("board").at(0.6, 0.5));
    b.sees(ofClass("DrawingBoardLaserItem"));
    b.sees(part("Ann").in("DrawingBoardLaserItem"));
    b.screenshot("leader-playback-laser");
    a.release();
}

// Over a slow line the leader seeks far beyond what either video has loaded, and the member's video follows him there.
TEST_F(CallsJourney, TheMembersVideoFollowsTheLeadersSeekBeyondTheLoadedPart) {
    constexpr double FAR_SHARE = 0.85;
    const Clip clip{.seconds = 40, .width = 640, .height = 360};
    service.addFile(team.project, team.a, makeClip(folder / "count.mp4", clip));
    const SlowMedia media(service, folder);
    Client& a = signIn(team.a, media.clientOptions());
    Client& b = signIn(team.b, media.clientOptions());
    openFile(a, "count.mp4");
    openFile(b, "count.mp4");
    call(a, b, "Bob");
    drive(a, {&b});
    // A seek asked for while the stream still seeks is refused, and going to the start can be asked again at no cost.
    // A step asked for while that stop still seeks is refused, and the leader asks again, as he would on seeing
    // nothing move.
    pressesUntil(
        a, tip("First frame"), [](int picture) { return picture == 0; }, "picture 0");
    b.waitUntil([&] { return shownPicture(b) == 0; }, "picture 0 for the member");

    EXPECT_TRUE(loadedEndsBefore(a, FAR_SHARE));
    EXPECT_TRUE(loadedEndsBefore(b, FAR_SHARE));
    const int far = seekFar(a, clip, FAR_SHARE);
    b.waitUntil([&] { return shownPicture(b) == far; }, concat("picture ", far, " for the member"));
    EXPECT_TRUE(loadedBeginsAfter(b, FAR_SHARE - 0.1)) << "the member's download begins anew there too";
    b.screenshot("leader-playback-far-seek");

    a.click(tip("Play"));
    b.sees(tip("Pause").in("VideoNavigationPanel"));
    b.waitUntil([&] { return shownPicture(b) > far; }, "the video playing on from the far seek point");
}

// Opened before the call, over a slow line, the video still waits for five seconds of it when Ann takes the lead: from
// then on it starts when she starts it, for her and for Bob alike.
TEST_F(CallsJourney, AVideoStillLoadingWhenTheLeaderTakesOverStartsOnlyWithHim) {
    service.addFile(team.project, team.a, makeClip(folder / "count.mp4", {.seconds = 40, .width = 640, .height = 360}));
    SlowMedia media(service, folder);
    Client& a = signIn(team.a, media.clientOptions());
    Client& b = signIn(team.b, media.clientOptions());
    openFile(a, "count.mp4", "board");
    openFile(b, "count.mp4", "board");
    // The line stands still meanwhile, so that the call is set up however long that takes.
    media.gate.hold();
    for (Client* client : {&a, &b})
        ASSERT_TRUE(loadedEndsBefore(*client, FIVE_SECONDS_SHARE)) << "five seconds have come already";
    call(a, b, "Bob");
    drive(a, {&b});
    media.gate.throttle(FASTER_LINE);
    media.gate.release();
    for (Client* client : {&a, &b}) {
        client->waitUntil([&] { return shownPicture(*client) != 0 || !loadedEndsBefore(*client, LOADED_SHARE); },
                          "eight seconds of the video");
        EXPECT_EQ(shownPicture(*client), 0) << "it started by itself";
        client->sees(tip("Play").in("VideoNavigationPanel"));
    }
    a.click(tip("Play"));
    b.waitUntil([&] { return shownPicture(b) > 0; }, "the video playing with the leader's");
}

TEST_F(CallsJourney, TheLeadersZoomOnAPictureIsTheMembersToo) {
    service.addFile(team.project, team.a, makeImage(folder / "plan.png", 1600, 1200));
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    openFile(a, "plan.png", "board");
    openFile(b, "plan.png", "board");
    call(a, b, "Bob");
    drive(a, {&b});

    const Target zoom = part("%").in("ZoomControl");
    const std::string fitted = a.textOf(zoom);
    a.wheel(named("board"), -2);
    a.waitUntil([&] { return a.textOf(zoom) != fitted; }, "the leader's picture zoomed in");
    const std::string zoomed = a.textOf(zoom);
    b.sees(exactly(zoomed).in("ZoomControl"));
    b.screenshot("leader-picture-zoom");

    // The member's wheel only names the leader.
    b.advanceClock(5000);
    b.seesNo(part("is driving conference."));
    b.wheel(named("board"), 2);
    b.sees(part("is driving conference."));
    EXPECT_EQ(b.textOf(zoom), zoomed);
}

TEST_F(CallsJourney, TheLeadersZoomAndLoopOnAVideoAreTheMembersTooAndHisFullScreenHisOwn) {
    service.addFile(team.project, team.a, makeClip(folder / "count.mp4", {.seconds = 20, .width = 640, .height = 360}));
    Client& a = signIn(team.a);
    Client& b = signIn(team.b);
    openFile(a, "count.mp4");
    openFile(b, "count.mp4");
    call(a, b, "Bob");
    drive(a, {&b});
    b.advanceClock(5000);
    b.seesNo(part("is driving conference."));

    const Target zoom = part("%").in("ZoomControl");
    const std::string fitted = a.textOf(zoom);
    a.click(tip("Zoom"));
    a.click(part("1:1"));
    a.waitUntil([&] { return a.textOf(zoom) == "100%"; }, "the video at its own size");
    b.sees(exactly("100%").in("ZoomControl"));
    a.wheel(named("videoPlayer"), 2);
    a.waitUntil([&] { return a.textOf(zoom) != "100%"; }, "the leader's video zoomed in");
    b.sees(exactly(a.textOf(zoom)).in("ZoomControl"));
    b.screenshot("leader-video-zoom");

    b.seesNo(icon("REPEAT_ICON_COLOR"));
    a.click(tip("Loop"));
    b.sees(icon("REPEAT_ICON_COLOR"));
    b.click(tip("Loop").anyway());
    b.sees(part("is driving conference."));
    b.sees(icon("REPEAT_ICON_COLOR"));

    // Full screen is each one's own: the member's button stays his, and the leader's leaves the member as he was.
    a.click(tip("Fullscreen"));
    a.sees(tip("Normal screen"));
    b.sees(tip("Fullscreen"));
    b.click(tip("Fullscreen"));
    b.sees(tip("Normal screen"));
    b.screenshot("leader-video-member-full-screen");
    b.click(tip("Normal screen"));
    b.sees(tip("Fullscreen"));
    a.key("escape");
    a.sees(tip("Fullscreen"));
    EXPECT_EQ(a.textOf(zoom), fitted) << "back in the page, the video fits it again";
}

} // namespace
} // namespace qb::test
