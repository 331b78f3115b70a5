#pragma once

#include "base/callback.h"
#include "base/clock.h"
#include "base/object.h"

#include <functional>
#include <vector>

namespace qb {

/// Calls back at every whole minute of the clocks that it watches, the device's by default, so that a page that follows
/// the day sees a new one at its first moment rather than up to a minute late. A clock that moves in steps is asked
/// again until it shows the minute. It stops when its last `Ref` goes.
class DayWatch : public Object {
public:
    using Reading = std::function<double()>;

    explicit DayWatch(Callback<> tick, std::vector<Reading> clocks = {&Clock::now});
    ~DayWatch() override;

protected:
    void build() override;

private:
    void arm();
    void ring();

    Callback<> _tick;
    std::vector<Reading> _clocks;
    Clock::AlarmId _alarm = 0;
};

} // namespace qb
