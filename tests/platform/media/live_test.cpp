/*
 * Checks live media from the capture devices to what a viewer sees and hears. The fixture joins
 * both ends in one process: synthetic cameras and microphones feed the publisher, whose FLV tags
 * go to the player, and the tests run the event loop until the expected colour, size, tone or
 * loudness appears. Two tests feed the player tags of a generated clip, whole or damaged, and one
 * writes the published tags to a file for FFmpeg to read. The last two do without the fixture and
 * drive the jitter buffer and the tag decoder by hand, step by step.
 */
#include "platform/media/audio/jitter_buffer.h"
#include "platform/media/camera.h"
#include "platform/media/codec/video_encoder.h"
#include "platform/media/live/flv_codecs.h"
#include "platform/media/live/publisher.h"
#include "platform/media/live/tag_decoder.h"
#include "platform/media/media_stream.h"
#include "platform/media/microphone.h"
#include "platform/media/video.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/synthetic_devices.h"

#include <cmath>
#include <cstring>
#include <random>
#include <ranges>

namespace qb::test {
namespace {

constexpr Color RED = 0xD03020;
constexpr Color GREEN = 0x30B050;

// The publisher's tags go straight to the player, as a connection would bring them.
class Live : public testing::Test {
protected:
    Live() { video->attachNetStream(player); }

    void deliver(const FlvTag& tag) { player->netStream()->dispatchEvent(NetStream::TAG, tag); }
    bool shows(const Ref<Video>& node, Color color) {
        return EventLoop::runUntil([&] { return looksLike(centerColor(*node), color); });
    }
    // The tones must match exactly, so an empty list waits for silence.
    bool sounds(std::vector<int> tones) {
        return EventLoop::runUntil([&] { return devices.tones() == tones; });
    }
    std::vector<FlvTag> tagsOfClip(const Clip& clip) {
        const std::string file = readFile(makeClip(folder / "clip.flv", clip));
        return FlvReader().read(Bytes(file.begin(), file.end()));
    }

    SyntheticDevices devices{{RED, GREEN}, {500, 900}};
    TemporaryFolder folder;
    Ref<MediaStream> player = make<MediaStream>(make<NetConnection>());
    Ref<Video> video = make<Video>();
    std::vector<FlvTag> sent;
    // Declared last, so it is destroyed first, while the player and the list that its callback
    // uses still exist. Each tag is kept in `sent` before the player gets it.
    Publisher publisher{*video, [this](const FlvTag& tag) { deliver(sent.emplace_back(tag)); }};
};

TEST_F(Live, CamerasComeAndGoAndFeedPreviewsToo) {
    const Ref<Camera> camera = Camera::getCamera(0);
    const Ref<Video> preview = make<Video>(160, 120);
    EXPECT_FALSE(camera->capturing());
    preview->attachCamera(Camera::getCamera(0));
    publisher.setCamera(camera);
    EXPECT_TRUE(shows(preview, RED));
    EXPECT_TRUE(shows(video, RED));

    camera->setEncoding(
        {.maxBitsPerSecond = 200'000, .preset = "ultrafast", .level = "31", .x264Params = "keyint=45:keyint_min=30"});
    camera->setMode(1365, 767, 15);
    // The odd width tells the two paths apart: the preview shows the camera's own 1365 pixels, the
    // published picture an even 1364.
    EXPECT_TRUE(EventLoop::runUntil([&] { return video->videoWidth() == 1364 && preview->videoWidth() == 1365; }));
    EXPECT_TRUE(shows(video, RED));
    publisher.setCamera(Camera::getCamera(1));
    EXPECT_TRUE(shows(video, GREEN));
    publisher.setCamera(nullptr);
    EXPECT_TRUE(EventLoop::runUntil([&] { return video->videoWidth() == 0; }));

    preview->attachCamera(nullptr);
    // The publisher let go of the camera above, so the preview was its last user.
    EXPECT_FALSE(camera->capturing());
    EXPECT_FALSE(Camera::getCamera(2));
}

TEST_F(Live, MicrophonesAreHeardInEveryEncodingAtTheirGain) {
    const Ref<Microphone> microphone = Microphone::getEnhancedMicrophone(1);
    for (const SoundEncoding& encoding : {SoundEncoding{}, {.rate = 22}, {.rate = 8}, {SoundCodec::SPEEX, 16, 10, 2}}) {
        microphone->setEncoding(encoding);
        publisher.setMicrophone(microphone);
        EXPECT_TRUE(sounds({900})) << encoding.codec << encoding.rate;
        publisher.setMicrophone(nullptr);
        // Waiting for silence makes sure that the next round hears its own encoding and not the
        // rest of the previous one.
        EXPECT_TRUE(sounds({}));
    }
    microphone->setEncoding({});
    publisher.setMicrophone(microphone);
    // Gain scales loudness linearly: a quarter of the gain, 25 instead of 100, turns 0.4 into 0.1.
    for (const auto& [gain, loudness] : {std::pair{100, 0.4}, {25, 0.1}}) {
        microphone->setGain(gain);
        EXPECT_TRUE(EventLoop::runUntil([&] { return std::abs(devices.loudness() - loudness) < 0.02; })) << gain;
    }
}

TEST_F(Live, FFmpegReadsWhatIsPublished) {
    publisher.setCamera(Camera::getCamera());
    publisher.setMicrophone(Microphone::getMicrophone());
    ASSERT_TRUE(EventLoop::runUntil([&] { return sent.size() > 40 && video->videoWidth() > 0; }));
    Bytes file = flvHeader();
    for (const FlvTag& tag : sent)
        std::ranges::copy(encodeFlvTag(tag), std::back_inserter(file));
    writeFile(folder / "published.flv", {file.begin(), file.end()});
    // Mapping both streams by name makes FFmpeg fail if either is missing, and `-xerror` makes it
    // fail on a decoding error that it would otherwise pass over.
    EXPECT_NO_THROW(
        runFFmpeg({"-xerror", "-i", folder / "published.flv", "-map", "0:v", "-map", "0:a", "-f", "null", "-"}));
}

TEST_F(Live, ABurstIsCaughtUpAtOnceInsteadOfPlayedLate) {
    std::vector<FlvTag> tags = tagsOfClip({.seconds = 60, .width = 160, .height = 96, .tone = 440});
    // Without these tags the clip cannot announce its own end, so the picture goes only when the
    // unpublish notice arrives below.
    std::erase_if(tags, std::mem_fn(&FlvTag::isEndOfVideo));
    // The condition itself feeds the player: each check sends the first 200 ms of sound again
    // until it is heard, so that the burst meets a player already at work.
    EXPECT_TRUE(EventLoop::runUntil([&] {
        for (const FlvTag& tag : tags)
            if (tag.type == FlvTagType::AUDIO && tag.timestamp < 200)
                deliver(tag);
        return devices.loudness() > 0.2;
    }));
    // The event loop does not run between these deliveries, so the whole minute arrives at once.
    for (const FlvTag& tag : tags)
        deliver(tag);
    EXPECT_TRUE(EventLoop::runUntil([&] { return pictureNumber(*video) >= 1495; }));
    EXPECT_TRUE(sounds({}));

    player->netStream()->dispatchEvent(NetStream::NET_STATUS, RtmpStatus(RtmpStatus::PLAY_UNPUBLISH_NOTIFY));
    EXPECT_TRUE(EventLoop::runUntil([&] { return video->videoWidth() == 0; }));
}

TEST_F(Live, RecoversFromDamagedTags) {
    // A fixed seed damages the same bytes in each run.
    std::mt19937 random(7);
    for (FlvTag tag : tagsOfClip({.keyFrameInterval = 250})) {
        tag.data[random() % tag.data.size()] = uint8_t(random());
        deliver(tag);
        // After the copy with one byte overwritten, the same tag comes again with only 0 to 7
        // bytes, which may cut into its header or leave nothing.
        tag.data.resize(random() % 8);
        deliver(tag);
    }
    publisher.setCamera(Camera::getCamera());
    publisher.setMicrophone(Microphone::getMicrophone());
    EXPECT_TRUE(shows(video, RED));
    EXPECT_TRUE(sounds({500}));
}

TEST(LiveSound, DoesNotFallBehindASenderWhoseClockIsFast) {
    constexpr size_t BLOCK = SAMPLE_RATE / 50 * SPEAKER_CHANNELS;
    JitterBuffer buffer;
    float delayInBlocks = 0;
    for (int tick = 1; tick <= 3000; ++tick) {
        // Each push brings 20 values more than the 20 ms block taken out below, 60000 over the
        // whole run. The samples carry their tick as value, so the output tells when it was
        // pushed: hearing 96 at tick 100 is a delay of 4 blocks.
        buffer.push(std::vector<float>(BLOCK + 20, float(tick)));
        std::vector<float> block(BLOCK);
        buffer.mixInto(block, {});
        if (tick > 3)
            delayInBlocks = std::max(delayInBlocks, float(tick) - block.back());
    }
    // Six blocks are 120 ms.
    EXPECT_LE(delayInBlocks, 6);
}

// Numbered pictures of a camera, each as light as its number, with a key frame every `KEY_FRAME_INTERVAL`.
class NumberedPictures {
public:
    static constexpr int KEY_FRAME_INTERVAL = 10;
    // Wide enough for coding errors to round away: picture 23 has lightness 154, and a decoded 152
    // gives 22.67, which is 23 again. Numbers above 39 would overflow the byte.
    static constexpr int LIGHTNESS_PER_NUMBER = 6;
    static constexpr int SIDE = 64;

    FlvTag header() const { return h264HeaderTag(0, _encoder->configuration()); }
    // Call with rising numbers, since the encoder predicts from the pictures before. The packet is
    // used at once, so the encoder must return one for each picture. Timestamps step by 40 ms,
    // matching its 25 pictures a second.
    FlvTag picture(int number) {
        FramePtr picture = makePicture(AV_PIX_FMT_YUV420P, SIDE, SIDE);
        for (int plane = 0; plane < 3; ++plane)
            for (int y = 0; y < (plane ? SIDE / 2 : SIDE); ++y)
                std::memset(picture->data[plane] + y * picture->linesize[plane],
                            plane ? 128 : 16 + number * LIGHTNESS_PER_NUMBER, plane ? SIDE / 2 : SIDE);
        return h264PictureTag(uint32_t(number * 40), *_encoder->encode(*picture));
    }
    static int numberOf(const AVFrame& shown) {
        const int lightness = shown.data[0][SIDE / 2 * shown.linesize[0] + SIDE / 2];
        return int(std::lround((lightness - 16) / double(LIGHTNESS_PER_NUMBER)));
    }

private:
    // With scene cut detection off, x264 adds no key frames of its own, so they fall on 0, 10, 20
    // and 30 only.
    std::unique_ptr<VideoEncoder> _encoder =
        VideoEncoder::open(SIDE, SIDE, 25, {.keyFrameInterval = KEY_FRAME_INTERVAL, .x264Params = "scenecut=0"});
};

// A viewer who joins between two key frames, or loses pictures on the way, shows nothing until the next key frame:
// the pictures before it would be grey blocks over a picture that he never had.
TEST(LivePictures, ComeOnlyFromAKeyFrameOn) {
    NumberedPictures camera;
    TagDecoder viewer;
    std::vector<int> shown;
    const auto take = [&](FramePtr picture) { shown.push_back(NumberedPictures::numberOf(*picture)); };
    viewer.decode(camera.header(), take);
    for (int number = 0; number < 35; ++number) {
        // Pictures the viewer misses are encoded too, so that later ones refer to them as in a
        // real stream.
        const FlvTag tag = camera.picture(number);
        const bool joined = number >= 4;
        const bool lost = number >= 15 && number < 17;
        // Pictures 17 to 19 do arrive, but build on the lost 15 and 16, so the viewer has to hold
        // them back until key frame 20.
        if (number == 15)
            viewer.interrupt();
        if (joined && !lost)
            viewer.decode(tag, take);
    }
    // Joining at 4 shows nothing before key frame 10; the loss at 15 then leaves a gap up to 20.
    std::vector<int> expected;
    for (int number : std::views::iota(10, 15))
        expected.push_back(number);
    for (int number : std::views::iota(20, 35))
        expected.push_back(number);
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace qb::test
