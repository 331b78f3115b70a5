// What happens to a microphone's sound on the capture thread: echo cancelling, gain, and holding back silence.
#pragma once

#include "platform/media/audio/echo_canceller.h"
#include "platform/media/capture/captured.h"

#include <atomic>

namespace qb {

class MicrophoneChain {
public:
    MicrophoneChain(const MicrophoneSettings& settings, bool hearsSpeaker, const std::atomic<double>& gain,
                    Capture<MicrophoneBlock>::Taker take);
    ~MicrophoneChain();

    void push(std::span<const float> samples);

private:
    void process(std::span<float> block, Instant capturedAt);

    const MicrophoneSettings& _settings;
    const std::atomic<double>& _gain;
    Capture<MicrophoneBlock>::Taker _take;
    std::unique_ptr<EchoCanceller> _canceller;
    std::vector<float> _waiting;
    Instant _lastLoud;
};

} // namespace qb
