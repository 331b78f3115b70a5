/*
 * Keeps, for each key, the recent failures, the checks still running and the end of a lock-out,
 * and works out from them how long the next check must wait. A check is counted in by `begin` and
 * out by either `settle` or `abandon`; the questions asked before it change nothing. Time comes in
 * as `now`, and stale entries are dropped only when a new key needs room. Nothing here locks, so
 * threads that share a table must take turns.
 */
#include "service/api/failure_counts.h"

#include <algorithm>

namespace qb::service {
namespace {

// Reached only by adding keys, so the check for room is made on insertion alone.
constexpr std::size_t MOST_KEYS = 100'000;

} // namespace

FailureCounts::FailureCounts(Limits limits, Clock::duration window) : _limits(limits), _window(window) {}

FailureCounts::Clock::duration FailureCounts::delayAfter(int failures) const {
    if (failures < _limits.free)
        return Clock::duration::zero();
    // With 3 free failures, a locking failure of 6 and a window of 16 minutes, 3 failures give 16
    // / 8 = 2 minutes, 4 give 4 and 5 give 8. Running checks can lift the count to the locking
    // failure or past it, where the lower bound of 1 keeps the wait at half the window. The cap of
    // 30 keeps the shift within an int.
    const int halvings = std::min(_limits.lockingFailure - failures, 30);
    return _window / (1 << std::max(halvings, 1));
}

bool FailureCounts::isStale(const Entry& entry, Clock::time_point now) const {
    // An entry with a running check is never stale, so its pending count cannot be swept away as
    // old.
    return entry.pending == 0 && entry.lockedUntil <= now && now - entry.last >= _window;
}

FailureCounts::Clock::duration FailureCounts::waitBeforeCheck(const std::string& key, Clock::time_point now) const {
    const auto found = _entries.find(key);
    if (found == _entries.end())
        return Clock::duration::zero();
    const Entry& entry = found->second;
    // A lock-out comes before the counts, since the failure that set it also put them back to
    // zero.
    if (entry.lockedUntil > now)
        return entry.lockedUntil - now;
    // A check counts from when it begins: those still running are taken for failures until they are settled.
    const int counted = entry.failures + entry.pending;
    if (isStale(entry, now) || counted < _limits.free)
        return Clock::duration::zero();
    // Past the free failures, one check at a time, each a while after the last failure.
    if (entry.pending)
        return delayAfter(counted);
    // A failure 3 minutes ago with a delay of 4 leaves 1 minute; once the delay has passed the
    // difference is negative and becomes zero.
    return std::max(entry.last + delayAfter(entry.failures) - now, Clock::duration::zero());
}

int FailureCounts::failuresOf(const Entry& entry, Clock::time_point now) const {
    return now - entry.last >= _window ? 0 : entry.failures;
}

bool FailureCounts::isFree(const std::string& key, Clock::time_point now) const {
    const auto found = _entries.find(key);
    if (found == _entries.end())
        return true;
    const Entry& entry = found->second;
    return entry.lockedUntil <= now && failuresOf(entry, now) + entry.pending < _limits.free;
}

bool FailureCounts::isHeldByRunning(const std::string& key, Clock::time_point now) const {
    const auto found = _entries.find(key);
    if (found == _entries.end())
        return false;
    const Entry& entry = found->second;
    // With 3 free, 1 failure and 2 running checks hold the key, as 1 + 2 reaches 3. With 3
    // failures the answer is false: the wait is then owed to failures, whatever the running checks
    // bring.
    return entry.lockedUntil <= now && entry.pending > 0 && failuresOf(entry, now) < _limits.free &&
           failuresOf(entry, now) + entry.pending >= _limits.free;
}

FailureCounts::Clock::duration FailureCounts::waitAfterFailures(const std::string& key, Clock::time_point now) const {
    const auto found = _entries.find(key);
    if (found == _entries.end())
        return Clock::duration::zero();
    const Entry& entry = found->second;
    if (entry.lockedUntil > now)
        return entry.lockedUntil - now;
    if (now - entry.last >= _window)
        return Clock::duration::zero();
    return std::max(entry.last + delayAfter(entry.failures) - now, Clock::duration::zero());
}

void FailureCounts::begin(const std::string& key, Clock::time_point now) {
    ++entryFor(key, now).pending;
}

void FailureCounts::settle(const std::string& key, bool failed, Clock::time_point now) {
    Entry& entry = entryFor(key, now);
    // The entry may have been evicted since `begin` and made anew with nothing pending, so the
    // count is kept from going below zero.
    entry.pending = std::max(entry.pending - 1, 0);
    if (!failed) {
        // A lock-out already set by a parallel check stays in force.
        entry.failures = 0;
        return;
    }
    entry.last = now;
    if (++entry.failures < _limits.lockingFailure)
        return;
    // Counting starts afresh after the lock-out, with the free failures available again.
    entry.failures = 0;
    entry.lockedUntil = now + _window;
}

void FailureCounts::abandon(const std::string& key) {
    // Looks the key up without adding it, and leaves the time of the last failure alone.
    if (const auto found = _entries.find(key); found != _entries.end())
        found->second.pending = std::max(found->second.pending - 1, 0);
}

void FailureCounts::forgive(const std::string& key) {
    if (const auto found = _entries.find(key); found != _entries.end())
        found->second.failures = 0;
}

FailureCounts::Entry& FailureCounts::entryFor(const std::string& key, Clock::time_point now) {
    const auto found = _entries.find(key);
    if (found != _entries.end()) {
        // Failures a window old are forgotten.
        if (isStale(found->second, now))
            found->second.failures = 0;
        return found->second;
    }
    // Room is made before the insertion, so the new entry cannot be the one evicted.
    makeRoom(now);
    return _entries[key];
}

void FailureCounts::makeRoom(Clock::time_point now) {
    if (_entries.size() < MOST_KEYS)
        return;
    std::erase_if(_entries, [&](const auto& entry) { return isStale(entry.second, now); });
    if (_entries.size() < MOST_KEYS)
        return;
    // Still full within one window: the key whose last failure lies furthest back gives way.
    const auto oldest = std::ranges::min_element(_entries, {}, [](const auto& entry) {
        // Keys with running checks rank last, and one of them gives way only if every key has a
        // check running.
        return entry.second.pending ? Clock::time_point::max() : entry.second.last;
    });
    _entries.erase(oldest);
}

} // namespace qb::service
