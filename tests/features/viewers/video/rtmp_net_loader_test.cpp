/*
 * Checks how the loader turns an address into a connection and a stream, and how it asks again for
 * a screen that is not yet shared. The loader announces a new stream by NET_STREAM_CREATED, which
 * the fixture counts. Connecting and the replies about a stream come through the event loop, while
 * the retry waits on the clock that advance() moves, so a test first waits for retrying() and then
 * advances.
 */
#include "features/conference/service_conference_fixture.h"
#include "features/desktop/desktop_stream_address.h"
#include "features/viewers/video/net/rtmpstreaming/rtmp_net_loader.h"
#include "features/viewers/video/net/simple_net_stream.h"
#include "features/viewers/video/video_player.h"
#include "platform/net/net_connection.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

/// Ann, in a call with Bob, watches his screen before he shares it.
class RTMPNetLoaderTest : public ServiceConferenceFixture {
protected:
    RTMPNetLoaderTest() {
        callBobAndCat();
        loader->on(SimpleNetLoader::NET_STREAM_CREATED, loader.get(), [this] { ++created; });
    }
    ~RTMPNetLoaderTest() override { loader->kill(); }

    bool waitsForTheScreen() {
        return EventLoop::runUntil([&] { return loader->retrying(); });
    }

    Ref<RTMPNetLoader> loader = make<RTMPNetLoader>();
    const std::string bobsScreen = DesktopStreamAddress::of(team.b.id);
    int created = 0;
};

TEST_F(RTMPNetLoaderTest, AnAddressWithoutANameConnectsAndMakesNoStreamAndOneWithoutASlashNotEvenThat) {
    loader->setUrl("screen");
    EXPECT_FALSE(loader->connection());

    // No name follows the slash, so there is something to connect to but nothing to play.
    loader->setUrl(DesktopStreamAddress::application() + "/");
    ASSERT_TRUE(loader->connection());
    ASSERT_TRUE(EventLoop::runUntil([&] { return loader->connection()->connected(); }));
    // The condition is never true, so this waits out its limit of 200 and gives an unwanted stream
    // time to appear.
    EventLoop::runUntil([] { return false; }, 200);
    EXPECT_FALSE(loader->netStream());
    EXPECT_EQ(created, 0);
}

TEST_F(RTMPNetLoaderTest, AScreenNotYetSharedIsAskedForAgainEvery5SecondsUntilAnotherStatusComes) {
    loader->setUrl(bobsScreen);
    ASSERT_TRUE(EventLoop::runUntil([&] { return bool(loader->netStream()); }));
    EXPECT_EQ(created, 1) << "announced once it plays";
    ASSERT_TRUE(waitsForTheScreen());
    const Ref<SimpleNetStream> first = loader->netStream();
    // Stops 10 ms short of the retry and then goes the rest, so the stream must change at RETRY_MS
    // and not before.
    advance(RTMPNetLoader::RETRY_MS - 10);
    EXPECT_EQ(loader->netStream(), first);
    advance(10);
    EXPECT_NE(loader->netStream(), first) << "a new stream on the same connection";
    EXPECT_EQ(created, 2);

    ASSERT_TRUE(waitsForTheScreen());
    loader->netStream()->dispatchEvent(MediaStream::NET_STATUS, RtmpStatus(RtmpStatus::PLAY_START));
    EXPECT_FALSE(loader->retrying());
    advance(RTMPNetLoader::RETRY_MS);
    EXPECT_EQ(created, 2);

    loader->netStream()->dispatchEvent(MediaStream::NET_STATUS, RtmpStatus(RtmpStatus::PLAY_STREAM_NOT_FOUND));
    loader->kill();
    advance(RTMPNetLoader::RETRY_MS);
    EXPECT_FALSE(loader->netStream());
    EXPECT_FALSE(loader->connection());
    EXPECT_EQ(created, 2) << "a kill cancels the retry";
}

// The player's start time reaches the stream only after its first start, which is the stream's own: at once.
TEST_F(RTMPNetLoaderTest, APlayerInTheStreamingModeStartsAtOnceAndAnswersItsDefaultsUntilConnected) {
    const auto player = add<VideoPlayer>(VideoPlayerParams{.type = VideoPlayerParams::RTMP_STREAMING});
    player->setUrl(bobsScreen);
    EXPECT_TRUE(player->paused());
    EXPECT_TRUE(player->seekpoints().empty());
    EXPECT_EQ(player->mediaWidth(), 0);
    ASSERT_TRUE(EventLoop::runUntil([&] { return bool(player->netStream()); }));
    EXPECT_FALSE(player->paused());
    // −1 holds a stream paused when it is there before the first start; here it is stored while
    // the stream already runs.
    EXPECT_EQ(player->netStream()->autoPlayTime(), -1);
    player->kill();
}

} // namespace
} // namespace qb::test
