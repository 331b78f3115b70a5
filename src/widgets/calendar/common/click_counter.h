#pragma once

#include "base/clock.h"

namespace qb {

/// Counts a quick series of clicks, and tells how many there were once the series is over.
class ClickCounter {
public:
    explicit ClickCounter(Callback<int> onSeriesEnd) : _onSeriesEnd(std::move(onSeriesEnd)) {}
    ClickCounter(const ClickCounter&) = delete;
    ~ClickCounter() { Clock::cancelAlarm(_alarm); }

    void count() {
        ++_clicks;
        Clock::cancelAlarm(_alarm);
        _alarm = Clock::setAlarm(PAUSE, [this] { _onSeriesEnd(std::exchange(_clicks, 0)); });
    }

private:
    static constexpr double PAUSE = 300;

    Callback<int> _onSeriesEnd;
    int _clicks = 0;
    Clock::AlarmId _alarm = 0;
};

} // namespace qb
