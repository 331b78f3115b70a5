#pragma once

#include "base/clock.h"
#include "base/event_dispatcher.h"

namespace qb {

struct TimerEvent {
    static constexpr EventName<> TIMER{"timer"};
    static constexpr EventName<> TIMER_COMPLETE{"timerComplete"};
};

/// Ticks every `delay` milliseconds, `repeatCount` times (0: without end). It stops when its last `Ref` goes.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delay, int repeatCount = 0);
    ~Timer() override;

    /// A running timer that calls `tick`; keep the result for as long as it should run.
    [[nodiscard]] static Ref<Timer> every(double delay, Callback<> tick);

    void start();
    void stop();
    /// Stops, and sets the count back to 0.
    void reset();
    /// Resets and starts.
    void restart();

    bool running() const { return _alarm != 0; }
    int currentCount() const { return _currentCount; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count) { _repeatCount = count; }
    double delay() const { return _delay; }
    /// A running timer begins its present wait again.
    void setDelay(double delay);

private:
    void arm(double dueAt);
    void tick();

    double _delay;
    int _repeatCount;
    int _currentCount = 0;
    double _dueAt = 0;
    Clock::AlarmId _alarm = 0;
};

} // namespace qb
