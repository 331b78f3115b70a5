// The decoded sound of a recording. It plays while the clock runs, and keeps the clock in step with what is heard.
#pragma once

#include "platform/media/audio/sample_queue.h"
#include "platform/media/audio/speaker.h"
#include "platform/media/playback/playback_clock.h"

#include <atomic>

namespace qb {

class SoundTrack : public SoundSource {
public:
    explicit SoundTrack(PlaybackClock& clock) : _clock(clock) {}

    void restart(const PlaybackClock::Run& run);
    /// Gaps are filled with silence; what lies before the sound already pushed is left out.
    void push(double time, std::span<const float> samples);
    void setVolume(double volume) { _volume = float(volume); }
    void mixInto(std::span<float> block, Instant heardAt) override;

private:
    PlaybackClock& _clock;
    std::mutex _mutex;
    PlaybackClock::Run _run;
    SampleQueue _queue;
    double _frontTime = 0;
    std::atomic<float> _volume = 1;
};

} // namespace qb
