// Real time, as devices and decoding threads see it. Unlike the timers' clock it cannot be advanced by a test.
#pragma once

#include <chrono>

namespace qb {

using MediaClock = std::chrono::steady_clock;
using Instant = MediaClock::time_point;

inline double secondsBetween(Instant from, Instant to) {
    return std::chrono::duration<double>(to - from).count();
}

inline MediaClock::duration fromSeconds(double seconds) {
    return std::chrono::duration_cast<MediaClock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace qb
