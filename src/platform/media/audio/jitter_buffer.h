// Evens out the arrival of live sound, and sheds whatever delay builds up, so that a call never falls behind.
#pragma once

#include "platform/media/audio/sample_queue.h"
#include "platform/media/audio/speaker.h"

#include <atomic>

namespace qb {

class JitterBuffer : public SoundSource {
public:
    void push(std::span<const float> samples);
    void clear();
    void setVolume(double volume) { _volume = float(volume); }
    void mixInto(std::span<float> block, Instant heardAt) override;

private:
    void shedStandingDelay(double secondsPlayed);

    std::mutex _mutex;
    SampleQueue _queue;
    bool _filling = true;
    double _watchedSeconds = 0;
    double _lowestReserve = 0;
    std::atomic<float> _volume = 1;
};

} // namespace qb
