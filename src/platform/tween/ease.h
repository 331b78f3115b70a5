#pragma once

namespace qb {

/// How an animation gathers and loses speed.
enum class Ease {
    LINEAR,
    QUAD_IN,
    QUAD_OUT,
    QUAD_IN_OUT,
    CUBIC_IN,
    CUBIC_OUT,
    CUBIC_IN_OUT,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
};

/// The part of the way that is covered at `progress`, from 0 to 1, of the time.
double eased(Ease ease, double progress);

} // namespace qb
