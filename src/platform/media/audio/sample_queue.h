// Speaker samples that wait for their turn, measured in seconds.
#pragma once

#include "platform/media/devices.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace qb {

// Holds interleaved samples without a lock of its own, so its owner has to guard it. Appending
// whole frames keeps the channels in step.
class SampleQueue {
public:
    static double secondsOf(size_t samples) { return double(samples) / SPEAKER_CHANNELS / SAMPLE_RATE; }
    // Rounds to whole frames before multiplying by the channels, so a drop cannot swap left and
    // right. Negative durations count as zero.
    static size_t samplesIn(double seconds) {
        return size_t(std::lround(std::max(0.0, seconds) * SAMPLE_RATE)) * SPEAKER_CHANNELS;
    }

    double seconds() const { return secondsOf(_samples.size()); }
    void append(std::span<const float> samples) { _samples.insert(_samples.end(), samples.begin(), samples.end()); }
    void appendSilence(double seconds) { _samples.resize(_samples.size() + samplesIn(seconds)); }
    void clear() { _samples.clear(); }

    /// These two take from the front, and tell how many seconds they took.
    double drop(double seconds) { return take(std::min(samplesIn(seconds), _samples.size())); }
    // Adds to what the block already holds, without clamping. When the queue is shorter than the
    // block, the rest stays untouched and the returned time is shorter than the block's.
    double mixInto(std::span<float> block, float volume) {
        const size_t count = std::min(block.size(), _samples.size());
        std::transform(block.begin(), block.begin() + count, _samples.begin(), block.begin(),
                       [volume](float mixed, float sample) { return mixed + sample * volume; });
        return take(count);
    }

private:
    // The count must not exceed the queue's size; both callers limit it first.
    double take(size_t count) {
        _samples.erase(_samples.begin(), _samples.begin() + count);
        return secondsOf(count);
    }

    std::deque<float> _samples;
};

} // namespace qb
