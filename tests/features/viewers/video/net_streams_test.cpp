/*
 * Runs the plain and the pseudostreaming net stream on clips from a local file server and checks
 * their starts, seeks, loops and download counts. open() writes a clip, attaches the stream to the
 * shared surface and plays it; the tests wait for the metadata before they seek. Two kinds of time
 * are at work: loading and decoding take real time in the event loop, while the streams' ticks
 * follow a frozen clock that waitFor() or the test moves on. At 25 pictures a second the number on
 * the surface tells the time shown, so 8 s is picture 200.
 */
#include "base/clock.h"
#include "base/event_loop.h"
#include "features/viewers/video/net/play_status_event.h"
#include "features/viewers/video/net/pseudostreaming_net_stream.h"
#include "platform/display/stage.h"
#include "platform/media/video.h"
#include "platform/system/platform.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"

#include <chrono>
#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::ElementsAre;

/// Streams of clips whose pictures show their numbers, on a clock that moves only when the test says so.
class NetStreams : public testing::Test {
protected:
    NetStreams() { Clock::setFrozen(true); }
    ~NetStreams() override {
        // The streams are closed before the stage that holds their surface is reset, and before
        // the clock, which is static, runs again for other tests.
        for (const Ref<SimpleNetStream>& stream : streams)
            stream->close();
        Stage::reset();
        Clock::setFrozen(false);
    }

    template <class Stream = SimpleNetStream>
    Ref<Stream> open(const std::string& name, double autoPlayTime, const Clip& clip = {}) {
        makeClip(server.path(name), clip);
        const Ref<Stream> stream = make<Stream>();
        // Has to be in place before play(), since the first start goes by it: −1 stays paused, 0
        // starts at once, and 5 waits until 5 s of the media have come.
        stream->setAutoPlayTime(autoPlayTime);
        stream->setVolume(0);
        surface->attachNetStream(stream);
        streams.push_back(stream);
        stream->play(server.url(name));
        return stream;
    }

    /// Lets the clock run in steps of the streams' tick until the condition holds.
    static bool waitFor(const std::function<bool()>& condition) {
        // Each check of the condition moves the clock by one tick, so a test that must keep a
        // state between two ticks calls EventLoop::runUntil() itself.
        return EventLoop::runUntil([&] {
            Clock::advance(SimpleNetStream::TICK_MS);
            return condition();
        });
    }
    static bool hasMetadata(const Ref<SimpleNetStream>& stream) {
        return waitFor([&] { return stream->hasMetadata(); });
    }
    int shownPicture(const Ref<SimpleNetStream>& stream) {
        return waitFor([&] { return !stream->seeking(); }) ? pictureNumber(*surface) : -1;
    }
    bool shows(const Ref<SimpleNetStream>& stream, int picture) {
        return waitFor([&] { return !stream->seeking() && pictureNumber(*surface) == picture; });
    }
    /// For long enough for a running stream to get away from its start.
    bool standsAtTheStart(const Ref<SimpleNetStream>& stream) {
        // Measured in real time, since the clock here moves by steps rather than by time. The
        // condition ignores the stream, so the wait lasts the full 400 ms.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        waitFor([&] { return std::chrono::steady_clock::now() > until; });
        return stream->currentTime() == 0 && shownPicture(stream) == 0;
    }
    static bool runs(const Ref<SimpleNetStream>& stream) {
        const double from = stream->currentTime();
        return waitFor([&] { return stream->currentTime() > from + 0.2; });
    }

    SyntheticDevices devices;
    FileServer server;
    Ref<Video> surface = Stage::instance().add<Video>(320, 180);
    std::vector<Ref<SimpleNetStream>> streams;
};

TEST_F(NetStreams, TheFirstStartStaysPausedStartsAtOnceOrWaitsForEnoughOfTheMedia) {
    const Ref<SimpleNetStream> held = open("held.mp4", -1);
    ASSERT_TRUE(hasMetadata(held));
    EXPECT_TRUE(held->paused());
    EXPECT_EQ(shownPicture(held), 0);
    held->close();

    const Ref<SimpleNetStream> atOnce = open("now.mp4", 0);
    EXPECT_FALSE(atOnce->paused());
    ASSERT_TRUE(hasMetadata(atOnce));
    EXPECT_TRUE(runs(atOnce));
    atOnce->close();

    // 0.3 of 12 s is 3.6 s, short of the 5 s asked for. The ten ticks after the download has
    // stalled give the stream the chance to start too early.
    server.sendOnly(0.3);
    const Ref<SimpleNetStream> waiting = open("later.mp4", 5, {.seconds = 12});
    ASSERT_TRUE(hasMetadata(waiting));
    waitFor([&] { return waiting->loadProgress() >= 0.25; });
    Clock::advance(10 * SimpleNetStream::TICK_MS);
    EXPECT_TRUE(waiting->paused()) << "less than 5 s have come";
    server.sendOnly(1);
    EXPECT_TRUE(waitFor([&] { return !waiting->paused(); }));
}

TEST_F(NetStreams, OnIOSTheStartCheckHoldsTheStreamAtItsStartAndEndsTheWaitForEnoughOfIt) {
    const Platform::Scope ios("IOS");
    server.sendOnly(0.3);
    const Ref<SimpleNetStream> stream = open("ios.mp4", 5, {.seconds = 12});
    ASSERT_TRUE(hasMetadata(stream));
    EXPECT_TRUE(standsAtTheStart(stream)) << "there a stream runs by itself, until its first picture has come";
    server.sendOnly(1);
    waitFor([&] { return stream->loadProgress() >= 1; });
    EXPECT_TRUE(standsAtTheStart(stream)) << "the wait for 5 s went with the start check";
}

TEST_F(NetStreams, InnerKeyFramesMakeTheTableAndATimeGoesToTheNearestOrTheNextSeekPoint) {
    const Ref<SimpleNetStream> stream = open("keys.mp4", -1, {.seconds = 8, .keyFrameInterval = 50});
    ASSERT_TRUE(hasMetadata(stream));
    // A key frame at each 50th picture is one every 2 s. The first and the last are left out of
    // the table, so index 0 stands for 2 s and index 1 for 4 s.
    ASSERT_EQ(stream->seekpoints().size(), 2u) << "key frames at 0, 2, 4 and 6 s";
    EXPECT_DOUBLE_EQ(stream->frameToSek(0), 2);
    EXPECT_DOUBLE_EQ(stream->frameToSek(1), 4);
    // 2.5 s is nearer to 2 than to 4, which gives index 0, while the next point is 4, which gives
    // 1. At 3 s, halfway, the later point is taken. Times outside the table go to its ends: 1 and
    // −1 to index 0, 9 to index 1.
    const std::tuple<double, bool, int> cases[] = {{2.5, true, 0}, {2.5, false, 1}, {3, true, 1}, {3, false, 1},
                                                   {1, true, 0},   {9, true, 1},    {-1, true, 0}};
    for (const auto& [seconds, nearest, frame] : cases)
        EXPECT_EQ(stream->sekToFrame(seconds, nearest), frame) << seconds << (nearest ? " nearest" : " next");
    EXPECT_DOUBLE_EQ(stream->frameToSek(5), 0) << "no such seek point";
}

TEST_F(NetStreams, StepsStayWithinTheTableAndAStepThatLandedElsewhereIsSoughtAgain) {
    const Ref<SimpleNetStream> stream = open("steps.mp4", -1);
    ASSERT_TRUE(hasMetadata(stream));
    stream->setSeekpoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    stream->prevFrame();
    EXPECT_EQ(shownPicture(stream), 0);
    // Index 9 is past the end and is taken as the last one, 3 s or picture 75, where nextFrame()
    // then stays.
    stream->gotoFrame(9);
    EXPECT_EQ(shownPicture(stream), 75);
    stream->nextFrame();
    EXPECT_EQ(shownPicture(stream), 75);

    stream->gotoFrame(0);
    stream->nextFrame();
    // The qualified call runs the base class's seek, past the stream's own, and so stands for a
    // step that landed in the wrong place. The stream has to notice and seek again; picture 26 is
    // 1.04 s.
    stream->MediaStream::seek(2.5);
    EXPECT_TRUE(shows(stream, 26)) << "1 s and a little more, not 2.5 s where the step landed";
    EXPECT_TRUE(stream->paused());
}

TEST_F(NetStreams, OnlyAPlayStatusAtTheEndEndsPlayingWhichLoopsOrPauses) {
    const Ref<SimpleNetStream> stream = open("short.mp4", 0, {.seconds = 1.5});
    ASSERT_TRUE(hasMetadata(stream));
    // The clip lasts 1.5 s and has barely begun, so a completion reported now is ignored. The
    // pause awaited next comes at the true end.
    stream->client().invoke("onPlayStatus", Value::list({Value::record({{"code", "NetStream.Play.Complete"}})}));
    EXPECT_FALSE(stream->paused()) << "more than 0.1 s are left";
    EXPECT_TRUE(waitFor([&] { return stream->paused(); }));
    EXPECT_GT(stream->currentTime(), 1.3);

    stream->setLoop(true);
    stream->resume();
    stream->seek(1);
    ASSERT_TRUE(waitFor([&] { return stream->currentTime() < 0.5; })) << "round again from the start";
    EXPECT_FALSE(stream->paused());
}

TEST_F(NetStreams, ASeekPastTheDownloadRestartsItFromThatKeyFrameAndTakesItsStartFromWhatRemains) {
    // A quarter of 12 s is 3 s, so the seek to 8 s leaves the download and has to start a new one
    // there.
    server.sendOnly(0.25);
    const auto stream = open<PseudostreamingNetStream>("pseudo.mp4", -1, {.seconds = 12});
    ASSERT_TRUE(hasMetadata(stream));
    const int64_t whole = stream->bytesTotal();
    int starts = 0, completions = 0;
    stream->on(PlayStatusEvent::SEEKING_START, surface.get(), [&] { ++starts; });
    stream->on(PlayStatusEvent::SEEKING_COMPLETE, surface.get(), [&] { ++completions; });

    stream->seek(8);
    EXPECT_TRUE(stream->seeking());
    EXPECT_EQ(stream->currentTime(), 8);
    EXPECT_TRUE(shows(stream, 200));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(stream->startTime(), 8, 1e-3);
    EXPECT_EQ(stream->bytesTotal(), whole) << "still the size of the whole file";
    EXPECT_GE(stream->loadProgress(), 8.0 / 12);
    EXPECT_TRUE(stream->paused()) << "paused before, paused after";

    stream->seek(8.6);
    EXPECT_TRUE(shows(stream, 215));
    EXPECT_EQ(starts, 1) << "inside the new download";

    stream->resume();
    stream->seek(4);
    EXPECT_TRUE(waitFor([&] { return completions == 2; })) << "4 s lies before the download's start";
    EXPECT_NEAR(stream->startTime(), 4, 1e-3);
    EXPECT_FALSE(stream->paused());
    EXPECT_TRUE(runs(stream));

    stream->pause();
    // Without leave to restart, a seek outside the download is dropped: no seek begins and the
    // time stays where it was.
    stream->setAllowPlayFrom(false);
    const double stoodAt = stream->currentTime();
    stream->seek(11);
    EXPECT_FALSE(stream->seeking());
    EXPECT_EQ(stream->currentTime(), stoodAt);
}

// The new download runs from its own start, so a seek inside it during the restart may land on the very time that the
// old one stood at; the restart ends all the same, and the stream shows where it was sent.
TEST_F(NetStreams, ARestartEndsAlsoWhenASeekInsideTheNewDownloadLandsWhereTheOldOneStood) {
    server.sendOnly(0.5);
    const auto stream = open<PseudostreamingNetStream>("again.mp4", -1, {.seconds = 12});
    ASSERT_TRUE(hasMetadata(stream));
    stream->seek(1);
    ASSERT_TRUE(shows(stream, 25));

    stream->seek(8);
    ASSERT_TRUE(stream->seeking());
    // Without moving the clock, so that the restart is still under way.
    ASSERT_TRUE(EventLoop::runUntil([&] { return stream->loadProgress() * stream->totalTime() >= 9; }));
    ASSERT_TRUE(stream->seeking());
    stream->seek(9);
    // The new download begins at 8 s, so 9 s is 1 s on its own time, the same value that seek(1)
    // left on the old one.
    EXPECT_NEAR(stream->MediaStream::time(), 1, 1e-9) << "where the old download stood";
    EXPECT_TRUE(shows(stream, 225));
    EXPECT_EQ(stream->currentTime(), 9);
}

// On iOS a stream runs by itself once told to play, until its start check holds it; a seek that comes first, such as a
// member's second status from the leader during a restart, must leave a paused stream standing where it was sent.
TEST_F(NetStreams, OnIOSASeekBeforeTheStartCheckLeavesAPausedStreamStanding) {
    const Platform::Scope ios("IOS");
    server.sendOnly(0.5);
    const auto stream = open<PseudostreamingNetStream>("ios-again.mp4", -1, {.seconds = 12});
    ASSERT_TRUE(hasMetadata(stream));
    ASSERT_TRUE(standsAtTheStart(stream));

    stream->seek(8);
    // Without moving the clock, so that the start check of the new download has not looked yet.
    ASSERT_TRUE(EventLoop::runUntil([&] { return stream->loadProgress() * stream->totalTime() >= 9; }));
    ASSERT_TRUE(stream->seeking());
    stream->seek(9);
    EXPECT_TRUE(shows(stream, 225));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    waitFor([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_TRUE(stream->paused());
    EXPECT_EQ(stream->currentTime(), 9);
    EXPECT_EQ(pictureNumber(*surface), 225);
}

// Once 7,000,000 bytes have come, an Android stream goes back within its download only half as far as it has played.
TEST_F(NetStreams, OnAndroidALongWayBackRestartsTheDownloadOnceMuchOfItHasCome) {
    const Platform::Scope android("AND");
    // Large pictures, each of them a key frame, make the file bigger than the limit and let a seek
    // land on exactly the time asked for.
    const auto stream = open<PseudostreamingNetStream>(
        "android.mp4", -1, {.seconds = 12, .width = 1280, .height = 720, .keyFrameInterval = 1, .tone = 0});
    stream->setUseLoadEmulator(true);
    ASSERT_TRUE(hasMetadata(stream));
    ASSERT_GT(stream->bytesTotal(), PseudostreamingNetStream::ANDROID_BACK_LIMIT_BYTES);
    int restarts = 0;
    stream->on(PlayStatusEvent::SEEKING_START, surface.get(), [&] { ++restarts; });
    // Returns the restarts counted so far, not those of this call alone.
    const auto seekFrom = [&](double from, double to) {
        stream->seek(from);
        stream->seek(to);
        return restarts;
    };
    waitFor([&] { return stream->bytesLoaded() >= stream->bytesTotal() / 2; });
    ASSERT_LT(stream->bytesLoaded(), PseudostreamingNetStream::ANDROID_BACK_LIMIT_BYTES);
    // This goes back by 4.5 s where half of 5 s allows 2.5, which would restart the download if
    // enough bytes had come.
    EXPECT_EQ(seekFrom(5, 0.5), 0) << "not yet 7,000,000 bytes";

    waitFor([&] { return stream->loadProgress() >= 1; });
    EXPECT_EQ(seekFrom(10, 6), 0) << "back by 4 s of the 5 s that half of what was played allows";
    EXPECT_EQ(seekFrom(6, 2), 1) << "back by 4 s of 3 s";
    EXPECT_EQ(stream->startTime(), 2);
}

TEST_F(NetStreams, TheLoadEmulatorCountsFromTheRestartAndStandsStillWhenPaused) {
    server.sendOnly(0.25);
    const auto stream = open<PseudostreamingNetStream>("emulated.mp4", -1, {.seconds = 12});
    stream->setUseLoadEmulator(true);
    stream->setLoadEmulatorPaused(true);
    ASSERT_TRUE(hasMetadata(stream));
    EXPECT_EQ(stream->bytesLoaded(), 0);
    const auto step = static_cast<int64_t>(PseudostreamingNetStream::EMULATOR_BYTES_PER_SEC / 10);
    std::vector<int64_t> counted;
    const int64_t before = stream->bytesLoaded();
    // A running tick adds a tenth of the figure for a second, a paused one nothing. The totals are
    // thus 1, 1 and 2 steps, and the emulator is left running for the seek that follows.
    for (const bool paused : {false, true, false}) {
        stream->setLoadEmulatorPaused(paused);
        Clock::advance(SimpleNetStream::TICK_MS);
        counted.push_back(stream->bytesLoaded() - before);
    }
    EXPECT_THAT(counted, ElementsAre(step, step, 2 * step));

    stream->seek(6);
    ASSERT_TRUE(waitFor([&] { return !stream->seeking(); }));
    // A start at 6 s of 12 corresponds to half of the file's bytes. The count goes on from there,
    // with at most one tick added since.
    const auto restart = static_cast<int64_t>(stream->startTime() / 12 * static_cast<double>(stream->bytesTotal()));
    const int64_t after = stream->bytesLoaded();
    EXPECT_LE(after - restart, step) << "counted afresh from where the new download begins";
    Clock::advance(SimpleNetStream::TICK_MS);
    EXPECT_EQ(stream->bytesLoaded() - after, step);
}

} // namespace
} // namespace qb::test
