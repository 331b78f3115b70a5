// Camera and microphone on their whole way from one client to another.
#include "journeys/channel_stage.h"
#include "platform/media/camera.h"
#include "platform/media/media_stream.h"
#include "platform/media/microphone.h"
#include "platform/media/video.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"

namespace qb::test {
namespace {

constexpr Color COLOR = 0xD03020;
constexpr int TONE = 500;

// Takes one picture and tone through publishing, muting at either end, reattaching and closing.
// Both streams come from the caller, so the same steps serve whatever connections they were made
// on.
void expectMediaToTravel(const Ref<MediaStream>& outgoing, const Ref<MediaStream>& incoming) {
    SyntheticDevices devices({COLOR}, {TONE});
    const Ref<Video> video = make<Video>();
    // Waits until picture and tone match at the same moment, so becomes(false, true) needs the
    // colour gone while the tone is still heard.
    const auto becomes = [&](bool seen, bool heard) {
        return EventLoop::runUntil(
            [&] { return looksLike(centerColor(*video), COLOR) == seen && devices.hears(TONE) == heard; });
    };
    outgoing->publish("outgoing");
    outgoing->attachCamera(Camera::getCamera());
    outgoing->attachAudio(Microphone::getEnhancedMicrophone());

    Value metadata;
    // Added before play(), so that a record arriving as soon as playback starts is not missed.
    incoming->client().add("onMetaData", video.get(), [&](const Value& record) { metadata = record; });
    video->attachNetStream(incoming);
    incoming->play("outgoing");
    EXPECT_TRUE(becomes(true, true));
    EXPECT_EQ(metadata["height"], 240);
    // A matching colour could come from an old picture, so the number read from the picture must
    // also give an age below 200.
    EXPECT_TRUE(EventLoop::runUntil([&] { return SyntheticDevices::pictureAge(pictureNumber(*video)) < 200; }));

    // Muted by the receiver here, while the publisher goes on sending; further down the publisher
    // detaches its devices instead.
    incoming->receiveVideo(false);
    EXPECT_TRUE(becomes(false, true));
    incoming->receiveVideo(true);
    outgoing->attachAudio(nullptr);
    EXPECT_TRUE(becomes(true, false));
    outgoing->attachCamera(nullptr);
    EXPECT_TRUE(becomes(false, false));
    outgoing->attachCamera(Camera::getCamera());
    // The plain microphone this time, so both ways of getting one are heard.
    outgoing->attachAudio(Microphone::getMicrophone());
    EXPECT_TRUE(becomes(true, true));
    outgoing->close();
    EXPECT_TRUE(becomes(false, false));
    incoming->close();
}

TEST(WireJourney, CameraAndMicrophoneTravelThroughTheService) {
    ChannelStage stage;
    expectMediaToTravel(make<MediaStream>(stage.connect(1)), make<MediaStream>(stage.connect(2)));
}

TEST(WireJourney, CameraAndMicrophoneTravelBetweenPeers) {
    ChannelStage stage;
    // Connected ahead of the call because both arguments need it: one publishes on it, the other
    // plays from its nearID().
    const auto ann = stage.connectPeer(1);
    expectMediaToTravel(make<MediaStream>(ann, NetStream::DIRECT_CONNECTIONS),
                        make<MediaStream>(stage.connectPeer(2), ann->nearID()));
}

} // namespace
} // namespace qb::test
