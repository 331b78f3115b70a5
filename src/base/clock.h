#pragma once

#include "base/callback.h"

#include <cstdint>

namespace qb {

/// The time of the device, in milliseconds, and the alarms that every timer is made of. Tests can stop and advance it.
class Clock {
public:
    Clock() = delete;

    using AlarmId = std::uint64_t;

    /// Since 1970, UTC. Safe on any thread.
    static double now();
    /// Since the process started; never steps back. Safe on any thread.
    static double elapsed();
    /// Grows as the system's own clock does, which tests neither stop nor advance: for limits on what the world outside
    /// does, which a test's jump of the clock must not run out. Safe on any thread.
    static double realElapsed();

    /// Calls `callback` once, in a turn of its own. An id is never 0.
    static AlarmId setAlarm(double milliseconds, Callback<> callback);
    static void cancelAlarm(AlarmId id);
    static bool isAlarmSet(AlarmId id);
    static std::size_t alarmCount();
    static void cancelAllAlarms();

    /// Moves time forward, ringing each alarm on the way at its own moment.
    static void advance(double milliseconds);
    /// While frozen, only `advance` moves time.
    static void setFrozen(bool frozen);
    /// Sets `now()` without ringing anything, as waking from sleep does.
    static void setNow(double millisecondsSince1970);
};

/// A handle on a call that `delay` has scheduled. Dropping the handle does not cancel the call.
class DelayedCall {
public:
    DelayedCall() = default;
    explicit DelayedCall(Clock::AlarmId id) : _id(id) {}

    bool pending() const { return Clock::isAlarmSet(_id); }
    void cancel() { Clock::cancelAlarm(std::exchange(_id, 0)); }

private:
    Clock::AlarmId _id = 0;
};

/// Calls `callback` once after the given time, and keeps its owner alive until then.
DelayedCall delay(double milliseconds, const Callback<>& callback);

} // namespace qb
