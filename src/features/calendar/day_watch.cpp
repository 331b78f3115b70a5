#include "features/calendar/day_watch.h"

#include "base/date.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

/// Just past the minute, so that a clock a hair behind the alarm already reads the new minute.
constexpr double PAST_THE_MINUTE = 1;

} // namespace

DayWatch::DayWatch(Callback<> tick, std::vector<Reading> clocks) : _tick(std::move(tick)), _clocks(std::move(clocks)) {}

DayWatch::~DayWatch() {
    Clock::cancelAlarm(_alarm);
}

void DayWatch::build() {
    Object::build();
    arm();
}

void DayWatch::arm() {
    double wait = MS_PER_MINUTE;
    for (const Reading& clock : _clocks)
        wait = std::min(wait, MS_PER_MINUTE - std::fmod(clock(), MS_PER_MINUTE));
    _alarm = Clock::setAlarm(wait + PAST_THE_MINUTE, {this, &DayWatch::ring});
}

void DayWatch::ring() {
    arm();
    _tick();
}

} // namespace qb
