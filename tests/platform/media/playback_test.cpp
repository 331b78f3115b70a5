/*
 * Plays generated clips from a test server through a MediaStream into a Video and checks pictures,
 * sound, time and status codes, then tests the playback clock by itself. The clips carry a number
 * in each picture, so that a test can tell which one is showing, and synthetic devices report the
 * tones and loudness that reach the speaker. Stream events arrive while the event loop runs, so
 * the tests wait on conditions and seldom look just once. Most tests open a clip paused, seek or
 * resume, and then compare the picture number with time multiplied by the picture rate.
 */
#include "platform/display/stage.h"
#include "platform/media/media_stream.h"
#include "platform/media/playback/playback_clock.h"
#include "platform/media/video.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"

#include <QImage>

#include <thread>

namespace qb::test {
namespace {

using testing::ElementsAre;

// The handlers store what the stream tells in the fields below, which the waiting methods then
// poll from the event loop.
class Playback : public testing::Test {
protected:
    Playback() {
        video->attachNetStream(stream);
        stream->on(MediaStream::NET_STATUS, video.get(),
                   [this](const RtmpStatus& status) { statuses.push_back(status.code); });
        stream->client().add("onMetaData", video.get(), [this](const Value& record) { metadata = record; });
        stream->client().add("onPlayStatus", video.get(), [this] { ++completions; });
    }
    ~Playback() override {
        // Closed here, while the fields that the handlers write to still exist: those are declared
        // after the stream and so are destroyed before it.
        stream->close();
        Stage::reset();
    }

    bool openPaused(const std::string& name) {
        // Emptied first, or the record of an earlier clip would end the wait at once.
        metadata = {};
        stream->play(server.url(name));
        stream->pause();
        return EventLoop::runUntil([&] { return metadata.isRecord(); });
    }
    // Gives -1 when the seek is still pending as the wait runs out, which matches no picture
    // number.
    int pictureAfterSeek(double seconds) {
        stream->seek(seconds);
        return EventLoop::runUntil([&] { return !stream->seekPending(); }) ? pictureNumber(*video) : -1;
    }
    bool reaches(double seconds) {
        return EventLoop::runUntil([&] { return stream->time() >= seconds; });
    }
    bool reports(std::string_view code) {
        // Only the newest status counts, so a code that another has followed no longer satisfies
        // this.
        return EventLoop::runUntil([&] { return !statuses.empty() && statuses.back() == code; });
    }

    // Declared first and so destroyed last, after the stream and the video.
    SyntheticDevices devices;
    FileServer server;
    Ref<MediaStream> stream = make<MediaStream>();
    Ref<Video> video = make<Video>(320, 180);
    std::vector<std::string> statuses;
    Value metadata;
    int completions = 0;
};

TEST_F(Playback, OpensPausedOnItsFirstPictureAndPlaysToTheEndWithSound) {
    const std::string file = readFile(makeClip(server.path("a.mp4"), {.seconds = 2}));
    ASSERT_TRUE(openPaused("a.mp4"));
    EXPECT_NEAR(metadata["duration"].toNumber(), 2, 0.05);
    EXPECT_EQ(metadata["width"], 320);
    EXPECT_EQ(metadata["height"], 180);
    EXPECT_EQ(metadata["keyframes"]["times"], Value::list({0, 1}));
    EXPECT_EQ(stream->bytesTotal(), std::ssize(file));
    ASSERT_TRUE(EventLoop::runUntil([&] { return video->videoWidth() == 320; }));
    EXPECT_EQ(pictureNumber(*video), 0);
    EXPECT_EQ(stream->time(), 0);

    stream->resume();
    // Tone and picture rate must both be there in the same look, which is possible only while the
    // clip is running.
    EXPECT_TRUE(EventLoop::runUntil([&] { return devices.tones() == std::vector{440} && stream->currentFPS() > 0; }));
    ASSERT_TRUE(EventLoop::runUntil([&] { return completions == 1; }));
    EXPECT_THAT(statuses, ElementsAre(RtmpStatus::PLAY_START, RtmpStatus::PLAY_STOP));
    EXPECT_EQ(stream->time(), metadata["duration"].toNumber());
    EXPECT_EQ(stream->bytesLoaded(), std::ssize(file));
    // Two seconds at 25 pictures a second make 50, numbered from 0, so the last is 49.
    EXPECT_TRUE(EventLoop::runUntil([&] { return pictureNumber(*video) == 49; }));

    // No resume is needed: a seek back from the end plays the last half second again and completes
    // a second time.
    stream->seek(1.5);
    EXPECT_TRUE(EventLoop::runUntil([&] { return completions == 2; }));
    stream->close();
    EXPECT_TRUE(EventLoop::runUntil([&] { return video->videoWidth() == 0; }));
}

TEST_F(Playback, SeeksToTheVeryPictureInEveryContainer) {
    // At 30 pictures a second, 2.5 falls between the key frames at 2 and 3, and 0.967 on the last
    // picture before the one at 1. 0.033 is 0.99 of a picture and must still count as picture 1.
    // 99 lies past the end and gives the last of 120 pictures.
    const std::pair<double, int> CASES[] = {{2.5, 75}, {1, 30}, {0.967, 29}, {0.033, 1}, {3.1, 93}, {0, 0}, {99, 119}};
    for (const std::string name : {"a.mp4", "a.flv", "a.mkv"}) {
        makeClip(server.path(name), {.fps = 30, .keyFrameInterval = 30});
        ASSERT_TRUE(openPaused(name));
        for (const auto& [seconds, picture] : CASES) {
            // Not waited for, so that the seek under test has to replace one that may still be
            // under way.
            stream->seek(3.5);
            EXPECT_EQ(pictureAfterSeek(seconds), picture) << name << " at " << seconds;
            // The time is the second asked for and not the start of the picture shown; only the
            // clip's duration limits it.
            EXPECT_DOUBLE_EQ(stream->time(), std::min(seconds, metadata["duration"].toNumber()));
        }
    }
    // Even the seek past the end does not count as having played to it while paused.
    EXPECT_EQ(completions, 0);
}

TEST_F(Playback, SeeksInAClipWhosePicturesAreFarApart) {
    makeClip(server.path("slides.mp4"), {.seconds = 40, .fps = 1});
    ASSERT_TRUE(openPaused("slides.mp4"));
    // Picture 7 lasts from second 7 to 8, so 7.5 must not be rounded up to 8.
    EXPECT_EQ(pictureAfterSeek(7.5), 7);
}

TEST_F(Playback, KeepsSoundAndPicturesInStepAfterASeek) {
    makeClip(server.path("silent.mp4"), {.seconds = 8, .tone = 0});
    // The pitch rises by 100 Hz each second, which makes the sound tell its own time: 700 Hz
    // during second 4, 800 Hz during second 5.
    runFFmpeg({"-i", server.path("silent.mp4"), "-f", "lavfi", "-i",
               "aevalsrc='0.4*sin(2*PI*t*(300+100*floor(t)))':d=8", "-c:v", "copy", server.path("scale.mp4")});
    ASSERT_TRUE(openPaused("scale.mp4"));
    stream->seek(4.1);
    stream->resume();
    ASSERT_TRUE(reaches(5.5));
    stream->pause();
    const double time = stream->time();
    // The sound is judged 0.12 seconds behind the clock: at 5.5 that gives floor(5.38) = 5 and so
    // 800 Hz, and the answer stays the same up to a time of 6.12.
    EXPECT_TRUE(devices.hears(300 + 100 * std::floor(time - 0.12)));
    // One picture of tolerance: a time of 5.5 is 137.5 pictures, so 137 and 138 both pass.
    EXPECT_TRUE(EventLoop::runUntil([&] { return std::abs(pictureNumber(*video) - time * 25) <= 1; }));
    EXPECT_TRUE(EventLoop::runUntil([&] { return devices.loudness() == 0; }));
    EXPECT_EQ(stream->time(), time);
}

TEST_F(Playback, WaitsForTheDownloadAndCanSeekBackMeanwhile) {
    makeClip(server.path("a.mp4"), {.seconds = 10});
    server.sendOnly(0.4);
    ASSERT_TRUE(openPaused("a.mp4"));
    stream->seek(9);
    // Waits for nearly all of the 40 percent on offer, so that the seek is then pending for want
    // of data and not because the download has barely begun.
    EXPECT_TRUE(EventLoop::runUntil([&] { return stream->bytesLoaded() >= stream->bytesTotal() * 0.39; }));
    EXPECT_TRUE(stream->seekPending());
    // 1.2 seconds at 25 pictures a second is picture 30, within the part that has arrived; it must
    // not wait behind the seek to 9.
    EXPECT_EQ(pictureAfterSeek(1.2), 30);

    stream->seek(9);
    // Released only after the seek, which has to finish by itself once its data comes: 9 times 25
    // is picture 225.
    server.sendOnly(1);
    EXPECT_TRUE(EventLoop::runUntil([&] { return pictureNumber(*video) == 225; }));
}

TEST_F(Playback, PlaysSoundAloneBeforeItHasAllArrivedAndAtItsVolume) {
    makeSound(server.path("a.mp3"), 60, 660);
    server.sendOnly(0.5);
    stream->play(server.url("a.mp3"));
    ASSERT_TRUE(EventLoop::runUntil([&] { return devices.loudness() > 0.35; }));
    EXPECT_THAT(devices.tones(), ElementsAre(660));
    EXPECT_NEAR(metadata["duration"].toNumber(), 60, 0.1);
    EXPECT_FALSE(metadata.has("width"));

    stream->setVolume(0.25);
    // Second 20 of 60 lies within the half that is sent.
    stream->seek(20);
    EXPECT_TRUE(reaches(20.5));
    // A quarter of a loudness of about 0.4, which agrees with the more than 0.35 heard at full
    // volume.
    EXPECT_NEAR(devices.loudness(), 0.1, 0.03);
}

TEST_F(Playback, PlaysAnHlsPlaylistWithoutASpeaker) {
    // Takes away the fixture's devices: with no speaker to follow, the stream must still reach its
    // end and its last picture.
    Devices::install(nullptr);
    runFFmpeg({"-i", makeClip(server.path("a.mp4"), {.seconds = 2}), "-c", "copy", "-hls_time", "1",
               server.path("playlist.m3u8")});
    stream->setVolume(0);
    stream->play(server.url("playlist.m3u8"));
    ASSERT_TRUE(reports(RtmpStatus::PLAY_STOP));
    EXPECT_EQ(metadata["height"], 180);
    EXPECT_TRUE(EventLoop::runUntil([&] { return pictureNumber(*video) == 49; }));
}

TEST_F(Playback, TellsWhatIsMissingFromWhatCannotBePlayed) {
    makeClip(server.path("private.ts"), {.seconds = 1});
    writeFile(server.path("junk.mp4"), std::string(5000, 'x'));
    // The playlist comes from the server but names a clip on the local disk. That clip is a real
    // one, so the expected failure is due to its file address and not to its content.
    writeFile(server.path("local.m3u8"), "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile://" +
                                             server.path("private.ts") + "\n#EXT-X-ENDLIST\n");
    const std::pair<std::string, std::string_view> CASES[] = {
        {server.url("gone.mp4"), RtmpStatus::PLAY_STREAM_NOT_FOUND},
        {server.url("junk.mp4"), RtmpStatus::PLAY_FAILED},
        {server.url("local.m3u8"), RtmpStatus::PLAY_FAILED},
        {"file://" + server.path("private.ts"), RtmpStatus::PLAY_FAILED}};
    for (const auto& [url, code] : CASES) {
        statuses.clear();
        stream->play(url);
        // Asked before the outcome is known; it must not add a second status to the one expected.
        stream->seek(1);
        EventLoop::runUntil([&] { return !statuses.empty(); });
        EXPECT_THAT(statuses, ElementsAre(code)) << url;
    }
}

TEST_F(Playback, ADownloadThatBreaksOffIsAFailureAndNotTheEnd) {
    makeClip(server.path("a.mp4"), {.seconds = 3});
    server.sendOnly(0.5);
    ASSERT_TRUE(openPaused("a.mp4"));
    // Broken off after the metadata has come, so that opening succeeds and the failure falls into
    // the playing.
    server.breakOff();
    stream->resume();
    EXPECT_TRUE(reports(RtmpStatus::PLAY_FAILED));
    EXPECT_EQ(completions, 0);
}

TEST_F(Playback, IsSharpOnTheStageAtAnySizeAlsoWhilePaused) {
    makeClip(server.path("a.mp4"), {.seconds = 1, .width = 1280, .height = 720});
    Stage& stage = Stage::instance();
    stage.setColor(0x123456);
    // With two screen pixels to a unit, the 640 by 360 video set further down needs all 1280 by
    // 720 pixels of the clip.
    stage.setPixelRatio(2);
    stage.addChild(video);
    video->setWidth(32);
    video->setHeight(18);
    // Before a picture has come, the video lets the stage's colour through.
    EXPECT_EQ(stage.screenshot()->getPixel(16, 9), 0x123456u);

    ASSERT_TRUE(openPaused("a.mp4"));
    ASSERT_EQ(pictureAfterSeek(0.84), 21);
    // Draws the picture at 32 by 18 first, so that the enlargement starts from a small one.
    stage.render();
    video->setWidth(640);
    video->setHeight(360);
    const auto isSharp = [&] {
        const Ref<BitmapData> screen = stage.screenshot();
        // White and black three pixels apart: the small picture, enlarged twentyfold, could not
        // hold an edge that narrow.
        return looksLike(screen->getPixel(38, 20), 0xFFFFFF) && looksLike(screen->getPixel(41, 20), 0);
    };
    // Right after the change the small picture is still in use; the sharp one must follow without
    // the stream being resumed.
    EXPECT_FALSE(isSharp());
    EXPECT_TRUE(EventLoop::runUntil(isSharp));
    const Bytes png = stage.screenshot()->encodePng();
    writeFile(screenshotPath("video"), {png.begin(), png.end()});
}

// Beneath a picture that covers it, the window's colour is not filled first. Each change that keeps the picture from
// covering the window there in full must bring the fill back: the window, painted only where it changed, must show
// what a fresh painting of all of it shows. The picture lies inside the window, so that each of its edges counts.
TEST_F(Playback, WhatShowsBeneathAPictureThatNoLongerCoversTheWindowIsPainted) {
    makeClip(server.path("a.mp4"), {.seconds = 1, .width = 320, .height = 180});
    Stage& stage = Stage::instance();
    stage.setColor(0x123456);
    stage.setStageSize(400, 240);
    const Ref<Sprite> holder = stage.add<Sprite>();
    holder->addChild(video);
    const Ref<Sprite> beside = stage.add<Sprite>();
    // Undoes every property that the changes below set, so that each starts from a picture that
    // covers its place in full. At (20, 10), 320 by 180 in a window of 400 by 240, it leaves a
    // border on all four sides.
    const auto opaque = [&] {
        beside->setMask(nullptr);
        holder->setPosition(0, 0);
        holder->setRotation(0);
        holder->setAlpha(1);
        holder->setClipRect(std::nullopt);
        holder->setFilters({});
        video->setAlpha(1);
        video->setBlendMode(BlendMode::NORMAL);
        video->setPosition(20, 10);
        video->setVisible(true);
    };
    opaque();
    ASSERT_TRUE(openPaused("a.mp4"));
    ASSERT_TRUE(EventLoop::runUntil([&] { return video->videoWidth() > 0; }));

    // Each entry disturbs one condition for covering. Moving the holder by (-120, 70), for
    // example, puts the picture from -100 to 220 across and from 80 to 260 down, beyond the left
    // and the lower edge.
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"half transparent", [&] { video->setAlpha(0.5); }},
        {"in a half transparent holder", [&] { holder->setAlpha(0.5); }},
        {"half transparent through its holder's filter",
         [&] {
             // The fourth row halves alpha; the other three leave the colours as they are.
             holder->setFilters({ColorMatrixFilter{{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0.5, 0}}});
         }},
        {"clipped by its holder",
         [&] {
             holder->setClipRect(Rect{0, 0, 100, 60});
         }},
        {"multiplied", [&] { video->setBlendMode(BlendMode::MULTIPLY); }},
        {"moved by part of a pixel", [&] { video->setPosition(33.5, 20.25); }},
        {"half off the window with its holder", [&] { holder->setPosition(-120, 70); }},
        {"turned with its holder", [&] { holder->setRotation(30); }},
        {"in a holder that masks another", [&] { beside->setMask(holder); }},
        {"hidden", [&] { video->setVisible(false); }},
        {"without its picture", [&] { video->clear(); }},
    };
    // The last change takes the picture away for good: each change is tried at both ratios before the next.
    for (const auto& [change, apply] : changes) {
        for (const double ratio : {1.0, 2.0}) {
            stage.setPixelRatio(ratio);
            opaque();
            // The covered state must be painted before the change, or there would be no earlier
            // painting for the change to be added to.
            stage.render();
            apply();
            const auto asPaintedAfresh = [&] {
                return stage.screenshot()->image() == stage.snapshot(stage.stageRect(), ratio)->image();
            };
            EXPECT_TRUE(EventLoop::runUntil(asPaintedAfresh, 2'000)) << change << " at a pixel ratio of " << ratio;
        }
    }
}

// The speaker reads what it sounds before it hears of a seek: what it then tells of the old run must not hold the new
// one still for the length of the jump.
TEST(PlaybackClockTest, WhatTheSpeakerSoundsOfAnEarlierRunLeavesTheClockRunning) {
    PlaybackClock clock;
    clock.seek(1);
    const PlaybackClock::Run before = clock.run();
    clock.begin(before);
    clock.extend(before, 30);

    clock.seek(6);
    const PlaybackClock::Run after = clock.run();
    clock.begin(after);
    clock.extend(after, 30);
    // A late report from the run that began at 1: taken as current, it would leave the clock, now
    // at 6, waiting almost five seconds for the sound to catch up.
    clock.follow(before, 1.2, MediaClock::now());

    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A running clock is near 6.1 after the 100 milliseconds; half of that advance is enough to
    // pass.
    EXPECT_GT(clock.position(), 6.05);
}

} // namespace
} // namespace qb::test
