// Desktop sharing: the capture program publishes the leader's real screen, which only his call's members may watch.
#include "base/digest.h"
#include "base/text.h"
#include "journeys/calls_journey.h"
#include "support/net_probes.h"
#include "support/screen_match.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "wire/amf0.h"

#include <QImage>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

constexpr double PATIENCE = 30;
constexpr Id ONE_TO_ONE = 0;
constexpr const char* HINT_TEXT = "Minimize Quillbrooks or move to second monitor.";

TEST_F(CallsJourney, TheLeadersScreenReachesHisCallAndNobodyElseAndEndsOnStop) {
    ServiceClient ann(service, team.a);
    ServiceClient bob(service, team.b);
    ServiceClient cat(service, team.c);
    ann.operate("notifyOthers",
                {team.a.id, "startConference", Value::list({team.b.id}),
                 Value::record({{"id", ONE_TO_ONE}, {"members", Value::list({team.a.id, team.b.id})}})});
    bob.operate("notifyOthers",
                {team.b.id, "joinConference", Value::list({team.a.id}), Value::record({{"id", ONE_TO_ONE}})});
    const std::optional<Value> token = ann.operate("getScreenToken", {team.a.id});
    ASSERT_TRUE(token && !token->text().empty());

    const auto bobs = play(watcher(bob, team.b.id), team.a.id);
    ASSERT_TRUE(bobs->hears(RtmpStatus::PLAY_STREAM_NOT_FOUND));

    // Neither the server nor the token is on the command line, where every user of the machine could read it.
    const std::string program = programPath("quillbrook-capture");
    PipedProcess capture({program, "-stream", concat(team.a.id), "-fps", "15", "-bitrate", "200000", "-level", "31",
                          "-profile", "baseline", "-preset", "ultrafast", "-x264params", "keyint=45:keyint_min=30",
                          "-cursor"},
                         screen.environment(), folder / "capture.log");
    capture.writeLine(screenApplication());
    capture.writeLine(token->text());
    EXPECT_EQ(capture.readLine(PATIENCE), "Sharing the screen as " + concat(team.a.id));

    ASSERT_TRUE(bobs->hears(RtmpStatus::PLAY_START)) << readFile(folder / "capture.log");
    ASSERT_TRUE(EventLoop::runUntil([&] { return hasPicture(*bobs); }));
    const Value metadata = metadataOf(*bobs);
    EXPECT_EQ(metadata["width"].toInt(), 1400);
    EXPECT_EQ(metadata["height"].toInt(), 900);

    const auto late = play(watcher(bob, team.b.id), team.a.id);
    EXPECT_TRUE(EventLoop::runUntil([&] { return hasPicture(*late); }));
    const auto outsiders = play(watcher(cat, team.c.id), team.a.id);
    EXPECT_TRUE(outsiders->hears(RtmpStatus::PLAY_FAILED));
    EXPECT_FALSE(hasPicture(*outsiders));

    PipedProcess stop({program, "-stop"}, {}, folder / "stop.log");
    EXPECT_EQ(stop.finish(PATIENCE), 0);
    EXPECT_EQ(capture.finish(PATIENCE), 0);
    EXPECT_TRUE(bobs->hears(RtmpStatus::PLAY_UNPUBLISH_NOTIFY));
}

TEST_F(CallsJourney, ACaptureWithoutADisplaySaysWhyAndEnds) {
    PipedProcess capture({programPath("quillbrook-capture"), "-stream", concat(team.a.id)}, {{"DISPLAY", ""}},
                         folder / "capture.log");
    capture.writeLine(screenApplication());
    capture.writeLine("no token");
    EXPECT_EQ(capture.readLine(PATIENCE), "Sharing the screen as " + concat(team.a.id));
    EXPECT_EQ(capture.readLine(PATIENCE), "No display to capture: DISPLAY is not set");
    EXPECT_EQ(capture.finish(PATIENCE), 1);
}

constexpr double TICK = 500;

// The leader's client runs on a real display, which its capture program grabs.
TEST_F(CallsJourney, InACallTheMemberFollowsToTheLeadersScreenAndDrawsOnIt) {
    Client& a = signIn(team.a, {.environment = screen.environment()});
    Client& b = signIn(team.b);
    call(a, b, "Bob");

    a.click("DESKTOP");
    b.sees(part("Buffering"));
    b.sees("Ann desktop");
    a.sees("Ann desktop");
    a.sees(HINT_TEXT);
    // The leader's screen plays on the member's page.
    b.seesNo(part("Buffering"));

    // A stroke across the middle of the shared screen, in the member's pen.
    const Rect drawn = b.boundsOf(named("desktopBoard"));
    const Rect shown = a.boundsOf(named("desktopBoard"));
    b.click(tip("Pen"));
    b.drag(Point{drawn.x + drawn.width / 4, drawn.y + drawn.height / 2},
           Point{drawn.x + drawn.width * 3 / 4, drawn.y + drawn.height / 2});
    const Color pen = b.colorAt(Point{drawn.x + drawn.width / 2, drawn.y + drawn.height / 2});
    b.advanceClock(TICK);
    b.advanceClock(TICK);
    a.seesColor(Point{shown.x + shown.width / 2, shown.y + shown.height / 2}, pen);

    // The leader drives him, yet what he types into a note reaches it.
    b.click(tip("Text"));
    b.click(Point{drawn.x + drawn.width / 4, drawn.y + drawn.height / 4});
    b.type("Look here");
    b.key("enter");
    a.sees("Look here");
}

// A tablet plays the screen on its hardware surface beneath the page, and learns the screen's size from there.
TEST_F(CallsJourney, AMemberOnATabletWatchesTheLeadersScreen) {
    Client& a = signIn(team.a, {.environment = screen.environment()});
    Client& b = signIn(team.b, {.arguments = {"--system", "AND"}});
    call(a, b, "Bob");

    a.click("DESKTOP");
    b.sees(part("Buffering"));
    a.sees(HINT_TEXT);
    b.sees("Ann desktop");
    b.seesNo(part("Buffering"));
    // The picture comes through the page: a spot of the leader's window shows on the member's page in its colour.
    constexpr Size LEADERS_SCREEN{1400, 900};
    constexpr Point SPOT{40, 30};
    const Rect shown = b.boundsOf(named("desktopBoard"));
    b.seesColor(Point{shown.x + shown.width * SPOT.x / LEADERS_SCREEN.width,
                      shown.y + shown.height * SPOT.y / LEADERS_SCREEN.height},
                a.colorAt(SPOT));
}

TEST_F(CallsJourney, ALateJoinerGetsTheStrokesOnTheSharedScreenALeaverTakesHisAwayAndTheLeaderSavesIt) {
    Client& a = signIn(team.a, {.environment = screen.environment()});
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    call(a, b, "Bob");
    a.click("DESKTOP");
    b.sees("Ann desktop");
    a.sees("Ann desktop");

    const Rect drawn = b.boundsOf(named("desktopBoard"));
    const Point middle{drawn.x + drawn.width / 2, drawn.y + drawn.height / 2};
    b.click(tip("Pen"));
    b.drag(Point{drawn.x + drawn.width / 4, middle.y}, Point{drawn.x + drawn.width * 3 / 4, middle.y});
    const Color pen = b.colorAt(middle);
    b.advanceClock(TICK);
    b.advanceClock(TICK);
    const Rect shown = a.boundsOf(named("desktopBoard"));
    const Point shownMiddle{shown.x + shown.width / 2, shown.y + shown.height / 2};
    a.seesColor(shownMiddle, pen);

    ringIntoCall(a, c, "Cat");
    c.click("Accept");
    // She follows the leader there.
    c.sees("Ann desktop");
    const Rect late = c.boundsOf(named("desktopBoard"));
    c.seesColor(Point{late.x + late.width / 2, late.y + late.height / 2}, pen);

    const std::string saved = folder / "desktopsharing.pdf";
    a.willChoose({saved});
    a.click(icon("FOLDER_DOWNLOAD_ICON"));
    a.waitUntil([&] { return std::filesystem::exists(saved); }, "the saved screen");
    EXPECT_TRUE(readFile(saved).starts_with("%PDF"));

    // The conference is his chat now, so the call button keeps its tip "Call" in its hang-up state.
    openContacts(b);
    b.click(icon("ACTION_VIDEOCHAT_RED_ICON_EMBED"));
    a.waitUntil([&] { return a.colorAt(shownMiddle) != pen; }, "the leaver's stroke to go");
}

// Small text in four columns, as the leader's screen shows it. At the capture's rate its pictures read clean above
// this, near 30 at the size of the member's page; torn bands and grey blocks stay below 25.
constexpr double CLEAN_PSNR = 27;
// Long enough for the leader's stream to pass two more key frames.
constexpr auto WATCHED = std::chrono::seconds(7);

// The part of the member's screen where the shared screen plays.
QImage sharedScreenOn(Client& client) {
    const Rect shown = client.boundsOf(named("desktopBoard"));
    return readScreen(client).copy(int(shown.x), int(shown.y), int(shown.width), int(shown.height));
}

// A member who joins sees the leader's screen sharp from its first picture on, and it stays so as the key frames come.
TEST_F(CallsJourney, AMemberWhoJoinsASharedScreenSeesItCleanAtOnceAndAfterwards) {
    Client& a = signIn(team.a, {.environment = screen.environment()});
    Client& b = signIn(team.b);
    Client& c = signIn(team.c);
    // A still screen of small text over the leader's window, which his capture publishes.
    PipedProcess text({programPath("text-screen")}, screen.environment(), folder / "text-screen.log");
    ASSERT_EQ(text.readLine(PATIENCE), "shown");
    screen.photograph(folder / "sent.png");
    const QImage sent(QString::fromStdString(folder / "sent.png"));
    ASSERT_FALSE(sent.isNull());

    call(a, b, "Bob");
    a.click("DESKTOP");
    b.sees("Ann desktop");
    b.waitUntil([&] { return lightnessPsnr(sharedScreenOn(b), sent) > CLEAN_PSNR; }, "Bob's clean picture");

    ringIntoCall(a, c, "Cat");
    c.click("Accept");
    c.sees("Ann desktop");
    const QImage first = sharedScreenOn(c);
    first.save(QString::fromStdString(screenshotPath("joined-first-picture")));
    EXPECT_GT(lightnessPsnr(first, sent), CLEAN_PSNR);

    const auto until = std::chrono::steady_clock::now() + WATCHED;
    for (int look = 0; std::chrono::steady_clock::now() < until; ++look) {
        const QImage now = sharedScreenOn(c);
        const double psnr = lightnessPsnr(now, sent);
        if (psnr <= CLEAN_PSNR) {
            now.save(QString::fromStdString(screenshotPath(concat("joined-unclean-", look))));
            FAIL() << "Cat's look " << look << " matches the leader's screen only to " << psnr << " dB";
        }
    }
}

} // namespace
} // namespace qb::test
