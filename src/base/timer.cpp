/*
 * Runs a repeating timer on one-shot alarms: `start()` arms one, and each tick arms the next
 * before listeners hear of it, so that a listener can stop the timer or change its delay. `_alarm`
 * is non-zero just while an alarm is pending.
 */
#include "base/timer.h"

#include <algorithm>

namespace qb {

Timer::Timer(double delay, int repeatCount) : _delay(delay), _repeatCount(repeatCount) {}

Timer::~Timer() {
    stop();
}

Ref<Timer> Timer::every(double delay, Callback<> tick) {
    auto timer = make<Timer>(delay);
    timer->on(TimerEvent::TIMER, timer.get(), std::move(tick));
    timer->start();
    return timer;
}

void Timer::start() {
    if (!running())
        arm(Clock::elapsed());
}

void Timer::stop() {
    Clock::cancelAlarm(std::exchange(_alarm, 0));
}

void Timer::reset() {
    stop();
    _currentCount = 0;
}

void Timer::restart() {
    reset();
    start();
}

void Timer::setDelay(double delay) {
    _delay = delay;
    if (!running())
        return;
    stop();
    start();
}

void Timer::arm(double from) {
    _dueAt = from + std::max(1.0, _delay);
    _alarm = Clock::setAlarm(_dueAt - Clock::elapsed(), {this, &Timer::tick});
}

void Timer::tick() {
    _alarm = 0;
    ++_currentCount;
    const bool last = _repeatCount > 0 && _currentCount >= _repeatCount;
    if (!last) {
        // Ticks keep their beat, but those that were missed altogether are not made up for.
        const double now = Clock::elapsed();
        // With a delay of 100 and a tick due at 1000, running at 1030 makes the next due at 1100,
        // but running at 1250 makes it 1350.
        arm(now - _dueAt < _delay ? _dueAt : now);
    }
    dispatchEvent(TimerEvent::TIMER);
    // A listener may have started the timer again during the last tick; then it is not complete.
    if (last && !running())
        dispatchEvent(TimerEvent::TIMER_COMPLETE);
}

} // namespace qb
