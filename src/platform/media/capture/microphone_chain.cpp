/*
 * Cuts incoming sound into fixed blocks, cleans each of echo if a canceller exists, applies the
 * gain, and passes it on unless silence has lasted too long. The canceller also listens to the
 * speaker, on the speaker's thread.
 */
#include "platform/media/capture/microphone_chain.h"

#include <algorithm>

namespace qb {

namespace {

// A whole number of canceller frames, as clean requires.
constexpr size_t BLOCK = 2 * EchoCanceller::FRAME;
constexpr double NEUTRAL_GAIN = 50;

} // namespace

// Settings and gain are kept by reference and have to outlive the chain.
MicrophoneChain::MicrophoneChain(const MicrophoneSettings& settings, bool hearsSpeaker, const std::atomic<double>& gain,
                                 Capture<MicrophoneBlock>::Taker take)
    : _settings(settings), _gain(gain), _take(std::move(take)) {
    // Enhanced options, when present, decide alone through their mode; useEchoSuppression counts
    // only without them.
    const auto& options = settings.enhancedOptions;
    if (!hearsSpeaker || !(options ? options->mode != EchoCancelling::OFF : settings.useEchoSuppression))
        return;
    _canceller = std::make_unique<EchoCanceller>(options.value_or(EchoCancelling()));
    Speaker::instance().addListener(*_canceller);
}

MicrophoneChain::~MicrophoneChain() {
    // Unregistering waits for a block in progress, so the speaker cannot call a destroyed
    // canceller.
    if (_canceller)
        Speaker::instance().removeListener(*_canceller);
}

void MicrophoneChain::push(std::span<const float> samples) {
    const Instant now = MediaClock::now();
    _waiting.insert(_waiting.end(), samples.begin(), samples.end());
    while (_waiting.size() >= BLOCK) {
        // The newest waiting sample counts as captured now, so the first one is older by the
        // length of the queue. As blocks are erased, the later ones get later times.
        process(std::span(_waiting).first(BLOCK), now - fromSeconds(double(_waiting.size()) / SAMPLE_RATE));
        _waiting.erase(_waiting.begin(), _waiting.begin() + BLOCK);
    }
}

void MicrophoneChain::process(std::span<float> block, Instant capturedAt) {
    if (_canceller)
        _canceller->clean(block, capturedAt);
    // A gain of 50 leaves the sound as it is, and 100 doubles it.
    const auto factor = float(_gain / NEUTRAL_GAIN);
    float peak = 0;
    for (float& sample : block) {
        sample = std::clamp(sample * factor, -1.f, 1.f);
        peak = std::max(peak, std::abs(sample));
    }
    // The level is on a scale of 0 to 100, so a peak of 0.1 counts as 10. Quieter blocks still
    // pass until silenceTimeout milliseconds after the last loud one.
    if (peak * 100 >= _settings.silenceLevel)
        _lastLoud = capturedAt;
    if (secondsBetween(_lastLoud, capturedAt) * 1000 <= _settings.silenceTimeout)
        _take({block, _settings.encoding});
}

} // namespace qb
