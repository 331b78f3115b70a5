/*
 * Subtracts played sound from recorded sound with the Speex echo canceller. The speaker's thread
 * queues what it plays, mixed down to one channel, and the thread that cleans takes the matching
 * stretch from that queue. The two meet in the queue and its end time, both guarded by the mutex.
 * The Speex states are used by the cleaning side alone, so the slow filtering runs without the
 * lock and does not hold up the speaker.
 */
#include "platform/media/audio/echo_canceller.h"

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace qb {

namespace {

constexpr float FULL_SCALE = 32767;
// One second of mono samples, which is also the longest distance takePlayed asks for. It bounds
// the queue while nobody cleans.
constexpr size_t MOST_PLAYED_KEPT = SAMPLE_RATE;
// The filter learns a fixed distance between the two signals, so they are lined up again only when far apart.
constexpr double TOLERANCE_SECONDS = 0.04;
// It can only remove an echo that comes after its cause; this keeps errors of the time stamps on that side.
constexpr double LEAD_SECONDS = 0.02;

int16_t toInteger(float sample) {
    return int16_t(std::clamp(sample, -1.f, 1.f) * FULL_SCALE);
}

} // namespace

// The filter length is given in samples and echoPath in milliseconds, so an echoPath of 100 covers
// a tenth of a second.
EchoCanceller::EchoCanceller(const EchoCancelling& options)
    : _echo(speex_echo_state_init(FRAME, SAMPLE_RATE * options.echoPath / 1000), speex_echo_state_destroy),
      _preprocessor(speex_preprocess_state_init(FRAME, SAMPLE_RATE), speex_preprocess_state_destroy) {
    int rate = SAMPLE_RATE;
    int autoGain = options.autoGain;
    speex_echo_ctl(_echo.get(), SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
    speex_preprocess_ctl(_preprocessor.get(), SPEEX_PREPROCESS_SET_AGC, &autoGain);
    // Lets the preprocessor also suppress what the linear filter leaves over. It keeps a pointer
    // to the echo state, which is declared first and so destroyed last.
    if (options.nonLinearProcessing)
        speex_preprocess_ctl(_preprocessor.get(), SPEEX_PREPROCESS_SET_ECHO_STATE, _echo.get());
}

void EchoCanceller::hear(std::span<const float> block, Instant heardAt) {
    std::lock_guard lock(_mutex);
    // Reads samples in pairs, so a block has to hold whole stereo frames.
    for (size_t i = 0; i < block.size(); i += SPEAKER_CHANNELS)
        _played.push_back(toInteger((block[i] + block[i + 1]) / 2));
    _playedUntil = heardAt + fromSeconds(double(block.size()) / SPEAKER_CHANNELS / SAMPLE_RATE);
    if (_played.size() > MOST_PLAYED_KEPT)
        dropPlayed(_played.size() - MOST_PLAYED_KEPT);
}

// Works in place. The played samples are fetched once for the whole span, so that played[start]
// belongs to the frame at start.
void EchoCanceller::clean(std::span<float> samples, Instant capturedAt) {
    const std::vector<int16_t> played = takePlayed(samples.size(), capturedAt);
    std::array<int16_t, FRAME> heard, cleaned;
    for (size_t start = 0; start + FRAME <= samples.size(); start += FRAME) {
        const std::span frame = samples.subspan(start, FRAME);
        std::ranges::transform(frame, heard.begin(), toInteger);
        speex_echo_cancellation(_echo.get(), heard.data(), &played[start], cleaned.data());
        speex_preprocess_run(_preprocessor.get(), cleaned.data());
        std::ranges::transform(cleaned, frame.begin(), [](int16_t sample) { return sample / FULL_SCALE; });
    }
}

std::vector<int16_t> EchoCanceller::takePlayed(size_t count, Instant capturedAt) {
    std::lock_guard lock(_mutex);
    // The queue ends at _playedUntil, so its length decides when its first sample sounds. If it
    // ends 0.10 s after the capture, 0.08 s are wanted; a queue of 0.15 s is 0.07 s off and loses
    // its oldest 0.07 s, while one of 0.05 s is within tolerance and stays.
    const double wanted = std::clamp(secondsBetween(capturedAt, _playedUntil) - LEAD_SECONDS, 0.0, 1.0);
    if (std::abs(double(_played.size()) / SAMPLE_RATE - wanted) > TOLERANCE_SECONDS) {
        const auto length = size_t(wanted * SAMPLE_RATE);
        if (length < _played.size())
            dropPlayed(_played.size() - length);
        else
            _played.insert(_played.begin(), length - _played.size(), 0);
    }
    // Starts as silence, which stands for whatever the queue cannot supply.
    std::vector<int16_t> played(count);
    const size_t available = std::min(count, _played.size());
    std::copy_n(_played.begin(), available, played.begin());
    dropPlayed(available);
    return played;
}

// The caller holds the mutex and asks for no more than the queue has.
void EchoCanceller::dropPlayed(size_t count) {
    _played.erase(_played.begin(), _played.begin() + count);
}

} // namespace qb
