/*
 * Checks mixed sounds by the tones that reach synthetic devices, and echo cancelling by comparing
 * the energy of a simulated microphone signal before and after cleaning. The sound test starts and
 * ends channels one by one; the echo test builds its own room from noise, a delay and a fixed
 * random seed.
 */
#include "platform/media/sound.h"

#include "base/event_loop.h"
#include "platform/media/audio/echo_canceller.h"
#include "support/synthetic_devices.h"

#include <numbers>
#include <numeric>
#include <random>

namespace qb::test {
namespace {

using testing::ElementsAre;

Ref<Sound> tone(const std::string& name, double hertz, double seconds) {
    std::vector<float> samples;
    // The growing sample count is also the time index, so the sine starts at zero and ends at the
    // length asked for.
    while (samples.size() < seconds * Sound::RATE)
        samples.push_back(float(0.3 * std::sin(2 * std::numbers::pi * hertz * samples.size() / Sound::RATE)));
    return make<Sound>(name, samples);
}

TEST(Sounds, OverlapLoopAndStopOneByOne) {
    SyntheticDevices devices;
    const auto sounds = [&](std::vector<int> tones) {
        return EventLoop::runUntil([&] { return devices.tones() == tones; });
    };
    const Ref<SoundChannel> ring = tone("ring", 400, 0.1)->playLooped();
    Ref<SoundChannel> busy = tone("busy", 1000, 0.1)->playLooped();
    EXPECT_TRUE(sounds({400, 1000}));
    // Dropping the last reference to a looped channel silences it.
    busy = nullptr;
    EXPECT_TRUE(sounds({400}));

    bool complete = false;
    // No reference to this channel is kept, yet a sound played once goes on to its end and reports
    // it.
    tone("chime", 700, 0.5)->play()->on(SoundChannel::SOUND_COMPLETE, ring.get(), [&] { complete = true; });
    EXPECT_THAT(devices.soundsPlaying(), ElementsAre("ring", "chime"));
    EXPECT_TRUE(EventLoop::runUntil([&] { return complete; }));
    EXPECT_THAT(devices.soundsPlaying(), ElementsAre("ring"));
    EXPECT_TRUE(sounds({400}));
    ring->stop();
    EXPECT_TRUE(sounds({}));
    EXPECT_THAT(devices.soundsStarted(), ElementsAre("ring", "busy", "chime"));
}

TEST(EchoCancelling, RemovesTheSpeakerAndKeepsTheVoice) {
    constexpr size_t FRAME = EchoCanceller::FRAME;
    constexpr size_t ROOM_DELAY = SAMPLE_RATE / 25;
    // The canceller is told of speaker sound six frames before it is due.
    constexpr size_t SPEAKER_LEAD = 6 * FRAME;
    constexpr size_t SECOND = 86 * FRAME;
    std::mt19937 random(1);
    const auto noise = [&] { return std::uniform_real_distribution<float>(-0.3f, 0.3f)(random); };
    // Bursts, as speech comes: a steady noise would be taken for the room's own.
    const auto speaks = [](size_t sample) { return sample / (SECOND / 4) % 2 == 0; };
    const auto at = [start = MediaClock::now()](size_t sample) {
        return start + fromSeconds(double(sample) / SAMPLE_RATE);
    };

    EchoCanceller canceller({});
    // Silence to begin with. New samples are added behind it, so that played[i] is what left the
    // speaker one room delay, a 25th of a second, before sample i is heard.
    std::vector<float> played(SPEAKER_LEAD + ROOM_DELAY);
    size_t now = 0;
    const auto shareLetThrough = [&](size_t length, float speaker, float voice) {
        double before = 0, after = 0;
        for (const size_t end = now + length; now < end; now += FRAME) {
            std::vector<float> stereo, heard;
            for (size_t i = now; i < now + FRAME; ++i) {
                // One random sample is stored once and sent twice, to the left and the right.
                stereo.insert(stereo.end(), 2, played.emplace_back(speaks(i) * speaker * noise()));
                heard.push_back(0.5f * played[i] + speaks(i) * voice * noise());
            }
            canceller.hear(stereo, at(now + SPEAKER_LEAD));
            // Measured first, because cleaning changes the samples in place.
            before = std::inner_product(heard.begin(), heard.end(), heard.begin(), before);
            canceller.clean(heard, at(now));
            after = std::inner_product(heard.begin(), heard.end(), heard.begin(), after);
        }
        return after / before;
    };
    // Four seconds of speaker alone let the canceller learn the room; this share is not judged.
    shareLetThrough(4 * SECOND, 1, 0);
    // Less than a thousandth of the echo's energy may remain, while a voice alone must keep over
    // half of its own.
    EXPECT_LT(shareLetThrough(SECOND, 1, 0), 0.001);
    EXPECT_GT(shareLetThrough(2 * SECOND, 0, 1), 0.5);
}

} // namespace
} // namespace qb::test
