// Failed password checks of one kind of key (an address, or a source of calls), and how long the next must wait.
#pragma once

#include <chrono>
#include <string>
#include <unordered_map>

namespace qb::service {

class FailureCounts {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        /// Failures that cost no wait.
        int free;
        /// The failure that locks the key out for the whole window.
        int lockingFailure;
    };

    /// Failures are forgotten a window after the last, and a lock-out lasts a window.
    FailureCounts(Limits limits, Clock::duration window);

    /// How long a check for the key must still wait; zero when it may run now. A check that runs counts as pending
    /// until `settle`, so parallel checks cannot pass the limits together.
    Clock::duration waitBeforeCheck(const std::string& key, Clock::time_point now) const;
    /// The same, as if no check were running: for a check that is not counted, since another like it runs.
    Clock::duration waitAfterFailures(const std::string& key, Clock::time_point now) const;
    /// Whether a check now would be one of the free ones, those running counted.
    bool isFree(const std::string& key, Clock::time_point now) const;
    /// Whether only running checks keep a check now from being a free one: it would be, were they all to succeed.
    bool isHeldByRunning(const std::string& key, Clock::time_point now) const;
    void begin(const std::string& key, Clock::time_point now);
    /// Ends a check that `begin` started. A success forgets the key's failures.
    void settle(const std::string& key, bool failed, Clock::time_point now);
    /// Ends a check that `begin` started, without a verdict.
    void abandon(const std::string& key);
    /// A success of a check that was not begun here: the key's failures are forgotten as `settle` forgets them.
    void forgive(const std::string& key);

private:
    struct Entry {
        int failures = 0;
        int pending = 0;
        Clock::time_point last;
        Clock::time_point lockedUntil;
    };

    /// The wait that follows the given count of failures: it doubles with each, up to half the window before the
    /// lock-out, so that a slow guesser still reaches it within a window.
    Clock::duration delayAfter(int failures) const;
    bool isStale(const Entry& entry, Clock::time_point now) const;
    /// The failures that still count, those a window old forgotten.
    int failuresOf(const Entry& entry, Clock::time_point now) const;
    Entry& entryFor(const std::string& key, Clock::time_point now);
    /// Keeps the table within bounds however many keys a guesser makes up.
    void makeRoom(Clock::time_point now);

    Limits _limits;
    Clock::duration _window;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace qb::service
