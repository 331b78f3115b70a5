/*
 * Works out the position on demand from the time passed since `_positionAt`, without a thread or
 * timer. `_limit` is how far has been read: reaching it makes the clock dry, and it stands still
 * until `extend` has enough buffered or `finish` says that no more will come. Changes that can
 * start, stop or move it count up `_changes` and wake the waiting threads. Calls that name a run
 * other than the current one leave the position alone.
 */
#include "platform/media/playback/playback_clock.h"

#include <algorithm>

namespace qb {

namespace {

constexpr double SOUND_TOLERANCE_SECONDS = 0.025;
constexpr double LONGEST_WAIT_SECONDS = 60;

} // namespace

template <class Change> void PlaybackClock::change(Change change) {
    std::lock_guard lock(_mutex);
    // Settles the time up to now under the old state; otherwise a pause would also swallow the
    // time played before it.
    advance();
    change();
    ++_changes;
    _changed.notify_all();
}

void PlaybackClock::advance() {
    const Instant now = MediaClock::now();
    // `follow` may have put `_positionAt` in the future, and until then the clock stands still.
    if (now < _positionAt)
        return;
    if (isRunning()) {
        _position = std::min(_limit, _position + secondsBetween(_positionAt, now));
        _dry = _position >= _limit;
    }
    _positionAt = now;
}

double PlaybackClock::position() {
    std::lock_guard lock(_mutex);
    advance();
    return _position;
}

bool PlaybackClock::running() {
    std::lock_guard lock(_mutex);
    advance();
    return isRunning();
}

PlaybackClock::Run PlaybackClock::run() {
    std::lock_guard lock(_mutex);
    return _run;
}

void PlaybackClock::setPaused(bool paused) {
    change([&] { _paused = paused; });
}

void PlaybackClock::setBufferTime(double seconds) {
    change([&] { _bufferTime = seconds; });
}

void PlaybackClock::seek(double position) {
    change([&] {
        _run = {_run.id + 1, position};
        // With the limit at the new position nothing counts as read, so `extend` must fill the
        // buffer again.
        _position = _limit = position;
        _begun = false;
        _dry = true;
    });
}

void PlaybackClock::begin(const Run& run) {
    change([&] { _begun |= run.id == _run.id; });
}

void PlaybackClock::extend(const Run& run, double readUntil) {
    std::unique_lock lock(_mutex);
    if (run.id != _run.id)
        return;
    advance();
    _limit = std::max(_limit, readUntil);
    // At position 10 with a buffer time of 0.1, reading up to 10.05 leaves the clock dry, and
    // 10.12 lets it run.
    if (!_dry || _limit < _position + _bufferTime)
        return;
    _dry = false;
    ++_changes;
    _changed.notify_all();
}

void PlaybackClock::finish(const Run& run, double end) {
    change([&] {
        if (run.id != _run.id)
            return;
        _limit = std::max(_limit, end);
        // The rest is played even when it is shorter than the buffer time.
        _dry = false;
    });
}

// When the sound is behind, the clock stands still for the difference: it never runs backwards.
void PlaybackClock::follow(const Run& run, double position, Instant heardAt) {
    std::lock_guard lock(_mutex);
    if (run.id != _run.id)
        return;
    advance();
    // If 10.2 will be heard 0.1 seconds after `_positionAt`, the sound is at 10.1 now. A clock at
    // 10.05 jumps ahead to 10.1, while one at 10.2 stands still for 0.1 seconds.
    const double lead = position - secondsBetween(_positionAt, heardAt) - _position;
    if (lead > SOUND_TOLERANCE_SECONDS)
        _position = std::min(_limit, _position + lead);
    else if (lead < -SOUND_TOLERANCE_SECONDS)
        _positionAt += fromSeconds(-lead);
}

bool PlaybackClock::waitUntil(const Run& run, double position, std::stop_token stop) {
    std::unique_lock lock(_mutex);
    while (run.id == _run.id && !stop.stop_requested()) {
        advance();
        if (_position >= position)
            return true;
        const double seconds =
            isRunning() ? std::min(position - _position, LONGEST_WAIT_SECONDS) : LONGEST_WAIT_SECONDS;
        // Sleeps until the position could be reached at the earliest, or until something changes.
        // The loop then looks again, since the clock may have run dry or been held back meanwhile.
        _changed.wait_until(lock, stop, _positionAt + fromSeconds(seconds),
                            [this, seen = _changes] { return _changes != seen; });
    }
    return false;
}

void PlaybackClock::waitForSeek(const Run& run, std::stop_token stop) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, stop, [&] { return run.id != _run.id; });
}

} // namespace qb
