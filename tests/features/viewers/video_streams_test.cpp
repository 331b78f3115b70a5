/*
 * Checks the static manager that keeps one video stream for each id, and how such a stream reports
 * success or failure. A stream is fetched by id and given one address after another; each outcome
 * comes back as an event through the event loop.
 */
#include "base/event_loop.h"
#include "features/viewers/streams/video_stream.h"
#include "features/viewers/video/net/play_status_event.h"
#include "features/viewers/video_stream_manager.h"
#include "support/file_server.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"

namespace qb::test {
namespace {

class VideoStreams : public UiFixture {
protected:
    void TearDown() override {
        // The manager is static, so its streams would outlive this test. They go before the
        // fixture and the file server do.
        VideoStreamManager::removeAllStreams();
        UiFixture::TearDown();
    }

    SyntheticDevices devices;
    FileServer server;
};

TEST_F(VideoStreams, OneStreamAnIdUntilItIsRemoved) {
    VideoStreamManager::removeAllStreams();
    const Ref<VideoStream> first = VideoStreamManager::getStream("a");
    EXPECT_EQ(VideoStreamManager::getStream("a"), first);
    EXPECT_NE(VideoStreamManager::getStream("b"), first);
    VideoStreamManager::removeStreamById("a");
    VideoStreamManager::removeStreamById("unknown");
    // The removed stream is still held by first, so the two cannot share an address and inequality
    // proves that a new one was made. This call also puts "a" back into the manager, which is the
    // 1 counted below.
    EXPECT_NE(VideoStreamManager::getStream("a"), first);
    VideoStreamManager::removeStream(VideoStreamManager::getStream("b"));
    EXPECT_EQ(VideoStreamManager::count(), 1u);
    VideoStreamManager::removeAllStreams();
    VideoStreamManager::removeAllStreams();
    EXPECT_EQ(VideoStreamManager::count(), 0u);
}

TEST_F(VideoStreams, EachAddressTellsItsFirstMetadataOrWhyItCannotPlay) {
    // The widths differ, so the second check cannot pass on metadata left over from the first
    // clip.
    makeClip(server.path("one.mp4"), {.seconds = 2, .width = 320, .height = 180});
    makeClip(server.path("two.mp4"), {.seconds = 2, .width = 160, .height = 90});
    writeFile(server.path("broken.mp4"), std::string(4096, '\x42'));
    const Ref<VideoStream> stream = VideoStreamManager::getStream("clip");
    std::vector<std::string> heard;
    // One list takes all three events, so its last entry is the outcome of the address played
    // last.
    for (const auto& event :
         {VideoStream::METADATA, PlayStatusEvent::VIDEO_NOT_FOUND, PlayStatusEvent::VIDEO_PLAY_FAILED})
        stream->on(event, &scene(), [&heard, event] { heard.emplace_back(event.text); });

    stream->playVideo(server.url("one.mp4"));
    ASSERT_TRUE(EventLoop::runUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(stream->metaData()["width"], 320);
    EXPECT_TRUE(stream->opened());
    stream->playVideo(server.url("two.mp4"));
    ASSERT_TRUE(EventLoop::runUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(stream->metaData()["width"], 160) << "the second address's own";

    const std::pair<const char*, const char*> failures[] = {{"missing.mp4", "videoNotFound"},
                                                            {"broken.mp4", "videoPlayFailed"}};
    for (const auto& [name, event] : failures) {
        stream->playVideo(server.url(name));
        ASSERT_TRUE(EventLoop::runUntil([&] { return heard.back() == event; })) << name;
        // A failed address leaves neither the opened state nor the url behind.
        EXPECT_FALSE(stream->opened()) << name;
        EXPECT_EQ(stream->url(), "") << name;
    }
}

} // namespace
} // namespace qb::test
