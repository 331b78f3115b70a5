/*
 * Queues arriving samples under a mutex and mixes them into the speaker's blocks. Playing starts
 * once a reserve has gathered, and after running dry it waits for that reserve again. Delay is cut
 * in two ways: a hard limit on arrival, and a slower watch over what is left after playing.
 */
#include "platform/media/audio/jitter_buffer.h"

namespace qb {

namespace {

constexpr double RESERVE_SECONDS = 0.06;
constexpr double LONGEST_SECONDS = 0.5;
constexpr double WATCH_SECONDS = 1;

} // namespace

void JitterBuffer::push(std::span<const float> samples) {
    std::lock_guard lock(_mutex);
    _queue.append(samples);
    // Below the limit the difference is negative, which drops nothing.
    _queue.drop(_queue.seconds() - LONGEST_SECONDS);
}

void JitterBuffer::clear() {
    std::lock_guard lock(_mutex);
    _queue.clear();
}

void JitterBuffer::mixInto(std::span<float> block, Instant) {
    std::lock_guard lock(_mutex);
    if (_filling && _queue.seconds() < RESERVE_SECONDS)
        return;
    const double played = _queue.mixInto(block, _volume);
    _filling = played < SampleQueue::secondsOf(block.size());
    shedStandingDelay(played);
}

// Sound that was never needed to bridge a gap during a whole watch is nothing but delay.
void JitterBuffer::shedStandingDelay(double secondsPlayed) {
    _lowestReserve = _watchedSeconds > 0 ? std::min(_lowestReserve, _queue.seconds()) : _queue.seconds();
    _watchedSeconds += secondsPlayed;
    if (_watchedSeconds < WATCH_SECONDS)
        return;
    // If the queue never held less than 0.2 s during the watch, 0.14 s go and 0.06 s remain. The
    // factor leaves small excesses alone, since each cut is audible.
    if (_lowestReserve > 1.5 * RESERVE_SECONDS)
        _queue.drop(_lowestReserve - RESERVE_SECONDS);
    _watchedSeconds = 0;
}

} // namespace qb
