/*
 * Checks a video player together with the loader and the streams behind it. One test takes each
 * stream type through a player's life: settings come before an address, metadata is awaited, a
 * second address replaces the stream, and killing the player ends it. The other scales a player
 * that has no address and measures how its size and its loading indicator respond.
 */
#include "base/event_loop.h"
#include "features/viewers/video/net/pseudostreaming_net_stream.h"
#include "features/viewers/video/net/simple_net_loader.h"
#include "features/viewers/video/preloader.h"
#include "features/viewers/video/video_player.h"
#include "platform/display/stage.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

class VideoPlayerLoading : public testing::Test {
protected:
    VideoPlayerLoading() {
        makeClip(server.path("first.mp4"), {.seconds = 3});
        makeClip(server.path("second.mp4"), {.seconds = 3});
    }
    ~VideoPlayerLoading() override { Stage::reset(); }

    SyntheticDevices devices;
    FileServer server;
};

// A stream that started before taking the settings would have started at once, the stream's own default.
TEST_F(VideoPlayerLoading, EveryStreamOfTheLoaderTakesThePlayersSettingsBeforeItsFirstStart) {
    // The last row expects a type that is not known to get the plain stream.
    const std::pair<const char*, bool> types[] = {
        {VideoPlayerParams::STANDARD, false}, {VideoPlayerParams::PSEUDO_STREAMING, true}, {"anythingElse", false}};
    for (const auto& [type, pseudo] : types) {
        // The start time of -1 is what leaves both streams paused once their metadata is in.
        const auto player = Stage::instance().add<VideoPlayer>(VideoPlayerParams{
            .type = type, .loop = true, .preloader = make<Preloader>(), .autoStartTime = -1, .simpleSeekOffset = 0.5});
        EXPECT_EQ(player->preloader()->parent(), player.get()) << type;
        // No stream exists before an address is set, so the player has to hold the volume and hand
        // it on later.
        player->setVolume(0.25);
        player->setUrl(server.url("first.mp4"));
        const Ref<SimpleNetLoader> loader = player->loader();
        // Holding the first stream keeps its memory in use, so the later comparison cannot mistake
        // a new stream at a reused address for the old one.
        const Ref<SimpleNetStream> first = player->netStream();
        ASSERT_TRUE(first) << type;
        EXPECT_EQ(first, loader->netStream());
        EXPECT_EQ(first.is<PseudostreamingNetStream>(), pseudo) << type;
        EXPECT_EQ(first->volume(), 0.25) << type;
        EXPECT_TRUE(first->loop()) << type;
        EXPECT_EQ(first->simpleSeekOffset(), 0.5) << type;
        ASSERT_TRUE(EventLoop::runUntil([&] { return player->hasMetadata(); })) << type;
        EXPECT_TRUE(player->paused()) << type;
        EXPECT_EQ(player->preloader()->parent(), nullptr) << type;

        player->setUrl(server.url("second.mp4"));
        EXPECT_EQ(player->loader(), loader) << "one loader for the player's life";
        EXPECT_NE(player->netStream(), first);
        EXPECT_EQ(player->preloader()->parent(), nullptr) << "the indicator does not come back";
        ASSERT_TRUE(EventLoop::runUntil([&] { return player->hasMetadata(); })) << type;
        EXPECT_TRUE(player->paused()) << type;

        player->kill();
        EXPECT_FALSE(player->netStream());
        EXPECT_FALSE(loader->netStream());
        player->setUrl(server.url("first.mp4"));
        EXPECT_FALSE(loader->netStream()) << "a killed player plays nothing";
    }
}

// No size is passed, so the base is 400 by 300. At scales 3.2 and 1.5 the player measures 1280 by
// 450, and the indicator, still at its own size, is centred on 640, 225. Unequal scales show that
// each axis is countered separately.
TEST_F(VideoPlayerLoading, ItsSizeIsTheBaseSizeTimesItsScaleAndTheLoadingIndicatorKeepsItsOwnInTheMiddle) {
    const auto preloader = make<Preloader>();
    const auto player = Stage::instance().add<VideoPlayer>(VideoPlayerParams{.preloader = preloader});
    const Rect own = preloader->getBounds(preloader.get());
    for (const auto& [scaleX, scaleY] : {std::pair{2.0, 2.0}, {3.2, 1.5}, {0.5, 1.0}}) {
        player->setScaleX(scaleX);
        player->setScaleY(scaleY);
        const Rect shown = preloader->getBounds(&Stage::instance());
        EXPECT_NEAR(shown.width, own.width, 0.01) << scaleX;
        EXPECT_NEAR(shown.height, own.height, 0.01) << scaleY;
        EXPECT_NEAR(shown.x + shown.width / 2, 400 * scaleX / 2, 0.01) << scaleX;
        EXPECT_NEAR(shown.y + shown.height / 2, 300 * scaleY / 2, 0.01) << scaleY;
        EXPECT_DOUBLE_EQ(player->width(), 400 * scaleX) << "the indicator widens nothing";
    }
    // Setting a width works backwards to the scale: 800 / 400 = 2, whatever scale the loop left.
    player->setWidth(800);
    EXPECT_DOUBLE_EQ(player->scaleX(), 2);
    EXPECT_DOUBLE_EQ(player->width(), 800);
}

} // namespace
} // namespace qb::test
