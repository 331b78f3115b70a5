#pragma once

#include <span>
#include <vector>

/// Turns a score of simple tones into mono samples.
namespace qb {

enum class Timbre {
    BELL,  // struck, with overtones that die away first
    SIGNAL // a steady sine, as on a telephone line
};

struct Tone {
    Timbre timbre;
    double hertz;
    double start; // seconds
    double length;
    double gain;
};

/// Every tone starts and ends in silence, so the result can be looped without a click.
std::vector<float> synthesize(std::span<const Tone> score, double seconds, int sampleRate);

} // namespace qb
