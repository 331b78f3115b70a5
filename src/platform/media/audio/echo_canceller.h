// Takes what the speaker played out of what the microphone heard.
#pragma once

#include "platform/media/audio/speaker.h"
#include "platform/media/microphone_settings.h"

#include <deque>

struct SpeexEchoState_;
struct SpeexPreprocessState_;

namespace qb {

class EchoCanceller : public SpeakerListener {
public:
    static constexpr size_t FRAME = 512;

    explicit EchoCanceller(const EchoCancelling& options);

    void hear(std::span<const float> block, Instant heardAt) override;
    /// Cleans a whole number of frames, the first sample of which was captured at the given moment.
    void clean(std::span<float> samples, Instant capturedAt);

private:
    std::vector<int16_t> takePlayed(size_t count, Instant capturedAt);
    void dropPlayed(size_t count);

    std::shared_ptr<SpeexEchoState_> _echo;
    std::shared_ptr<SpeexPreprocessState_> _preprocessor;
    std::mutex _mutex;
    std::deque<int16_t> _played;
    Instant _playedUntil;
};

} // namespace qb
