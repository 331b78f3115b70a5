/*
 * Checks how a media record becomes a table of seek points and how a controller steps through that
 * table on a player. The first tests are plain calculations on records and time strings. The
 * fixture tests serve a generated clip and read the picture number back from the player's surface,
 * so a seek is judged by what is shown. Metadata and seeks finish through the event loop, so a
 * test waits for the table to fill or for a seek to end before it looks.
 */
#include "base/timer.h"
#include "features/viewers/video/frame2_time_util.h"
#include "features/viewers/video/net/simple_net_stream.h"
#include "features/viewers/video/seek_point_table.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/media/file.h"
#include "platform/display/stage.h"
#include "platform/media/video.h"
#include "platform/system/platform.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"

namespace qb::test {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;

Ref<File> videoRecord(double fps, double duration, double keyframes, const char* type = "video") {
    const Ref<File> record = make<File>(Value::record({{"id", 7}, {"type", type}, {"fps", fps}}));
    record->duration = duration;
    record->keyframes = keyframes;
    return record;
}

std::vector<double> times(const SeekPoints& table) {
    std::vector<double> found;
    for (const SeekPoint& point : table)
        found.push_back(point.time);
    return found;
}

// The count is the duration divided by steps of keyframes / fps seconds, rounded: 100.05 / 0.08 =
// 1250.6 gives 1251, and 10.01 / 0.4 = 25.03 gives 25. The expected times fit the duration shared
// out over that count and rounded to milliseconds: 10.01 / 25 = 0.4004 gives 0.4, and twice that,
// 0.8008, gives 0.801.
TEST(SeekPointTable, SpacesSeekPointsByRateAndPicturesPerSeekPoint) {
    struct Case {
        double fps, duration, keyframes;
        std::size_t count;
        double second, third;
    };
    for (const Case& c : {Case{25, 10, 25, 10, 1, 2}, Case{25, 100.05, 2, 1251, 0.08, 0.16},
                          Case{30, 10, 12, 25, 0.4, 0.8}, Case{30, 10.01, 12, 25, 0.4, 0.801}}) {
        const SeekPoints table = SeekPointTable::fromRecord(*videoRecord(c.fps, c.duration, c.keyframes), 1000);
        ASSERT_EQ(table.size(), c.count) << c.fps << " fps, " << c.duration << " s";
        EXPECT_EQ(table[0], (SeekPoint{0, 0}));
        EXPECT_NEAR(table[1].time, c.second, 1e-9);
        EXPECT_NEAR(table[2].time, c.third, 1e-9);
        // The integer division comes first, so a step is a whole offset: 1000 / 25 * 2 = 80, while
        // 1000 / 1251 * 2 is 0.
        EXPECT_EQ(table[2].offset, 1000 / static_cast<std::int64_t>(c.count) * 2);
    }
}

// Listed key frames replace the calculated spacing. Under WIN the 2 s clip has 0.06 added to its
// first two times while the last stays at 1.6; at 3 s nothing is shifted.
TEST(SeekPointTable, TakesListedKeyFramesAndShiftsShortClipsOnWindows) {
    const Ref<File> record = videoRecord(25, 2, 25);
    record->iframes = {0, 0.8, 1.6};
    EXPECT_THAT(times(SeekPointTable::fromRecord(*record, 300)), ElementsAre(0, 0.8, 1.6));
    const Platform::Scope windows("WIN");
    EXPECT_THAT(times(SeekPointTable::fromRecord(*record, 300)),
                ElementsAre(DoubleEq(0.06), DoubleEq(0.86), DoubleEq(1.6)));
    record->duration = 3;
    EXPECT_THAT(times(SeekPointTable::fromRecord(*record, 300)), ElementsAre(0, 0.8, 1.6));
}

// Half a second holds half a step of 25 pictures, and a rate of 0 gives no step at all, so both
// tables are empty. An empty table becomes usable as a single point at time 0 and offset 0.
TEST(SeekPointTable, MediaShorterThanOneSeekPointStillHasOneAtTheStart) {
    EXPECT_TRUE(SeekPointTable::fromRecord(*videoRecord(25, 0.5, 25), 100).empty());
    EXPECT_TRUE(SeekPointTable::fromRecord(*videoRecord(0, 10, 25), 100).empty());
    EXPECT_THAT(SeekPointTable::usable({}), ElementsAre(SeekPoint{0, 0}));
}

TEST(Frame2TimeUtil, CutsFractionsAndShowsHoursOnlyWhenThereAreAny) {
    // 3725.9 is 1 h, 2 min and 5 s with the fraction cut off, and 360000 s shows that hours may
    // take three digits. Text that is no number and a negative time both read as zero.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "00:00"},       {"59.99", "00:59"},      {"65", "01:05"},        {"3725.9", "01:02:05"},
        {"7207", "02:00:07"}, {"360000", "100:00:00"}, {"no number", "00:00"}, {"-5", "00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Frame2TimeUtil::normalizeTimeSecondsString(seconds), text) << seconds;
}

/// A clip of 4 s at 25 pictures a second, with a seek point every second.
class VideoControllerTest : public testing::Test {
protected:
    // The controller goes first, while the player that it was made from is still alive.
    ~VideoControllerTest() override {
        controller->remove();
        player->kill();
        Stage::reset();
    }

    // The table is empty until the metadata arrives, so a filled one marks the clip as open.
    // Pausing right after play keeps the picture from running on while a test measures.
    bool opens(const Ref<File>& record, double seconds = 4) {
        makeClip(server.path("clip.mp4"), {.seconds = seconds});
        controller->play(server.url("clip.mp4"), record);
        controller->pause();
        return EventLoop::runUntil([&] { return !controller->frames().empty(); });
    }
    bool settled() {
        return EventLoop::runUntil([&] { return !player->seeking(); });
    }
    // A seek that does not end gives -1, which matches no expected picture.
    int shownPicture() { return settled() ? pictureNumber(*player->surface()) : -1; }

    SyntheticDevices devices;
    FileServer server;
    Ref<VideoPlayer> player = make<VideoPlayer>(VideoPlayerParams{.width = 320, .height = 180});
    Ref<VideoController> controller = make<VideoController>(player);
};

TEST_F(VideoControllerTest, EachSeekPointShowsThePictureThatItNames) {
    ASSERT_TRUE(opens(videoRecord(25, 4, 25)));
    EXPECT_THAT(controller->frames(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(controller->firstFrame(), 0u);
    EXPECT_EQ(controller->lastFrame(), 3u);
    EXPECT_EQ(controller->videoFPS, 25);

    // At 25 pictures a second, seek point 2 lies at 2 s and so shows picture 2 * 25 = 50.
    controller->toFrame(2);
    EXPECT_EQ(shownPicture(), 50);
    controller->nextFrame();
    EXPECT_EQ(shownPicture(), 75);
    controller->nextFrame();
    EXPECT_EQ(shownPicture(), 75) << "the last seek point is as far as a step goes";
    controller->prevFrame();
    EXPECT_EQ(shownPicture(), 50);
    controller->toFrame(99);
    EXPECT_EQ(shownPicture(), 75);
    EXPECT_TRUE(EventLoop::runUntil([&] { return controller->currentFrame() == 3; }));
    EXPECT_FALSE(controller->nowPlaying());
}

// The offset is a fifth of the first step, but at most half a picture. With 2 pictures a step it
// is 0.08 / 5 = 0.016 s; with 25, 1 / 5 = 0.2 s is held to half of 0.04 s, which is 0.02. The
// tablet platforms and audio get none.
TEST_F(VideoControllerTest, DesktopVideoSeeksLandAFifthOfTheFirstStepLaterWithinHalfAPicture) {
    struct Case {
        const char* platform;
        const char* type;
        double keyframes, offset;
    };
    int tables = 0;
    controller->on(VideoController::METADATA, player.get(), [&tables] { ++tables; });
    makeClip(server.path("clip.mp4"), {.seconds = 4});
    for (const Case& c : {Case{"LNX", "video", 2, 0.016}, Case{"WIN", "video", 25, 0.02}, Case{"IOS", "video", 2, 0},
                          Case{"AND", "video", 2, 0}, Case{"LNX", "audio", 2, 0}}) {
        const Platform::Scope platform(c.platform);
        const Ref<File> record = videoRecord(25, 4, c.keyframes, c.type);
        // One controller plays all the cases, so the wait is for one more METADATA than before,
        // not for the first.
        const int before = tables;
        controller->play(server.url("clip.mp4"), record);
        ASSERT_TRUE(EventLoop::runUntil([&] { return tables > before; })) << c.platform;
        EXPECT_NEAR(player->params().simpleSeekOffset, c.offset, 1e-9) << c.platform << ", " << c.keyframes;
        EXPECT_NEAR(player->netStream()->simpleSeekOffset(), c.offset, 1e-9) << c.platform;
        if (c.offset == 0)
            continue;
        controller->toFrame(3);
        EXPECT_EQ(shownPicture(), 3 * c.keyframes) << "the offset never reaches the next picture";
    }
}

TEST_F(VideoControllerTest, StepsWhileSeekingAreIgnored) {
    ASSERT_TRUE(opens(videoRecord(25, 4, 25)));
    int changes = 0;
    controller->on(VideoController::PLAY_STATUS_CHANGE, player.get(), [&changes] { ++changes; });
    controller->toFrame(1);
    // The steps below prove something just when they arrive during the seek, so the test stops
    // here if it is already over.
    ASSERT_TRUE(player->seeking());
    controller->nextFrame();
    controller->toFrame(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shownPicture(), 25);
}

// The start is held to the last seek point but one, and an end not beyond the start moves to one
// past it: 30 to 40 becomes 2 to 3, and so does 2 to 0. Four changes are counted because each row
// differs from the period that the row before left, so the order of rows matters.
TEST_F(VideoControllerTest, APeriodKeepsAtLeastOneSeekPointWithinTheTable) {
    ASSERT_TRUE(opens(videoRecord(25, 4, 25)));
    int changes = 0;
    controller->on(VideoController::PERIOD_CHANGE, player.get(), [&changes] { ++changes; });
    const std::tuple<unsigned, unsigned, unsigned, unsigned> cases[] = {
        {1, 1, 1, 2}, {30, 40, 2, 3}, {0, 2, 0, 2}, {2, 0, 2, 3}};
    for (const auto& [start, end, first, last] : cases) {
        controller->setPeriod(start, end);
        EXPECT_EQ(controller->firstFrame(), first) << start << " to " << end;
        EXPECT_EQ(controller->lastFrame(), last) << start << " to " << end;
    }
    EXPECT_EQ(changes, 4);
    controller->setPeriod(2, 3);
    EXPECT_EQ(changes, 4) << "an unchanged period is not announced";
}

TEST_F(VideoControllerTest, AClipShorterThanASeekPointHasOneAtTheStartAndThePeriodZeroToZero) {
    ASSERT_TRUE(opens(videoRecord(25, 0.5, 25), 0.5));
    EXPECT_THAT(controller->frames(), ElementsAre(0));
    EXPECT_EQ(controller->firstFrame(), 0u);
    EXPECT_EQ(controller->lastFrame(), 0u);
    controller->nextFrame();
    EXPECT_EQ(shownPicture(), 0);
    controller->resume();
    EXPECT_TRUE(controller->nowPlaying());
}

TEST_F(VideoControllerTest, PausingLeavesThePictureOnTheNearestSeekPoint) {
    ASSERT_TRUE(opens(videoRecord(25, 4, 25)));
    controller->resume();
    ASSERT_TRUE(EventLoop::runUntil([&] { return player->currentTime() >= 1.2; }));
    controller->pause();
    const int picture = shownPicture();
    // 1.2 s is nearest to the point at 1 s, but playback may have passed 1.5 s by the time of the
    // pause, and then 2 s is nearest.
    EXPECT_TRUE(picture == 25 || picture == 50) << picture;
    const double stoodAt = player->currentTime();
    controller->pause();
    EXPECT_EQ(player->currentTime(), stoodAt);
}

// The service always names a rate, but a record from elsewhere may not.
TEST_F(VideoControllerTest, WithoutTheRecordsRateTheStreamsOwnKeepsSeeksOnThePictureThatTheSeekPointNames) {
    const Ref<File> record = make<File>(Value::record({{"id", 7}, {"type", "video"}}));
    record->duration = 4;
    record->keyframes = 25;
    ASSERT_TRUE(opens(record));
    // The entries are times, so index 0 stands for 1 s here. That is why the picture expected
    // below is 25 * (frame + 1) and not 25 * frame.
    ASSERT_THAT(controller->frames(), ElementsAre(1, 2));
    EXPECT_NEAR(player->params().simpleSeekOffset, 0.02, 1e-9);
    for (const unsigned frame : {1u, 0u}) {
        controller->toFrame(frame);
        EXPECT_EQ(shownPicture(), 25 * (frame + 1)) << frame;
        EXPECT_TRUE(EventLoop::runUntil([&] { return controller->currentFrame() == frame; })) << frame;
    }
}

} // namespace
} // namespace qb::test
