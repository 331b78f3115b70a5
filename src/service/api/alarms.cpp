/*
 * Keeps steps sorted by due time and runs them one by one on a single thread. `after` files a step
 * under the mutex and `run` sleeps until the earliest is due, then runs it with the mutex
 * released, so a step may itself call `after`.
 */
#include "service/api/alarms.h"

#include "service/system/log.h"

namespace qb::service {

Alarms::Alarms() : _thread([this](const std::stop_token& stop) { run(stop); }) {}

void Alarms::after(Clock::duration delay, std::function<void()> step) {
    const std::lock_guard lock(_mutex);
    // A later step needs no wake-up: the thread already wakes before it.
    const bool soonest = _due.empty() || Clock::now() + delay < _due.begin()->first;
    _due.emplace(Clock::now() + delay, std::move(step));
    if (soonest)
        _changed.notify_one();
}

void Alarms::run(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    while (!stop.stop_requested()) {
        if (_due.empty()) {
            _changed.wait(lock, stop, [this] { return !_due.empty(); });
            continue;
        }
        const Clock::time_point next = _due.begin()->first;
        // True when an earlier step came in, whose time must then be waited for instead.
        if (_changed.wait_until(lock, stop, next, [&] { return !_due.empty() && _due.begin()->first < next; }))
            continue;
        if (stop.stop_requested() || Clock::now() < next)
            continue;
        std::function<void()> step = std::move(_due.begin()->second);
        _due.erase(_due.begin());
        lock.unlock();
        try {
            // Destroys the step's captures before the lock is retaken, since their destructors
            // might call `after`.
            std::exchange(step, {})();
        } catch (const std::exception& error) {
            logFailure("a step that was due", error.what());
        }
        lock.lock();
    }
}

} // namespace qb::service
