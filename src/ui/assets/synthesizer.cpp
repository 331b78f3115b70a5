/*
 * Adds the samples of each tone into one buffer, so tones that overlap are mixed.
 */
#include "ui/assets/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb {

namespace {

constexpr double ATTACK_SECONDS = 0.006;
constexpr double RELEASE_SECONDS = 0.03;

double amplitude(const Tone& tone, double time) {
    const double phase = 2 * std::numbers::pi * tone.hertz * time;
    // Rises over 6 ms and falls over the last 30 ms: 3 ms after the start the factor is 0.5.
    const double edges = std::clamp(std::min(time / ATTACK_SECONDS, (tone.length - time) / RELEASE_SECONDS), 0.0, 1.0);
    if (tone.timbre == Timbre::SIGNAL)
        return tone.gain * edges * std::sin(phase);
    const double decay = std::exp(-4.5 * time / tone.length);
    // The decay multiplies these once more below, so they fade as its square and cube, ahead of
    // the fundamental.
    const double overtones = 0.3 * decay * std::sin(2 * phase) + 0.12 * decay * decay * std::sin(4 * phase);
    return tone.gain * edges * decay * (std::sin(phase) + overtones);
}

} // namespace

std::vector<float> synthesize(std::span<const Tone> score, double seconds, int sampleRate) {
    // Capping the time at the total length keeps the indexes inside the buffer; starts must not be
    // negative.
    const auto sampleAt = [=](double time) { return static_cast<size_t>(std::min(time, seconds) * sampleRate); };
    std::vector<float> samples(sampleAt(seconds));
    for (const Tone& tone : score) {
        const size_t first = sampleAt(tone.start), end = sampleAt(tone.start + tone.length);
        for (size_t i = first; i < end; ++i)
            samples[i] += static_cast<float>(amplitude(tone, static_cast<double>(i - first) / sampleRate));
    }
    return samples;
}

} // namespace qb
