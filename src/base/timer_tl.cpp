/*
 * Registers timers by id and holds a reference to each, so that they run on without their creator.
 * A newer timer takes over the entry of its id, and completion drops the entry.
 */
#include "base/timer_tl.h"

namespace qb {

static TimerTL::Registry& registry() {
    static TimerTL::Registry timers;
    return timers;
}

TimerTL::TimerTL(std::string id, double delay, int repeatCount) : Timer(delay, repeatCount), _id(std::move(id)) {}

void TimerTL::build() {
    Timer::build();
    if (const Ref<TimerTL> replaced = std::exchange(registry()[*_id], this))
        replaced->reset();
    on(TimerEvent::TIMER_COMPLETE, this, &TimerTL::onComplete);
}

const TimerTL::Registry& TimerTL::timers() {
    return registry();
}

void TimerTL::stopAll() {
    // The registry is emptied first, and the map taken out of it keeps each timer alive while it
    // closes.
    for (const auto& [id, timer] : std::exchange(registry(), {}))
        timer->close();
}

void TimerTL::close() {
    reset();
    off(TimerEvent::TIMER_COMPLETE, this, &TimerTL::onComplete);
    _id.reset();
}

void TimerTL::onComplete() {
    // A replaced timer that its owner ran again must not take its successor's entry along.
    std::erase_if(registry(), [this](const auto& entry) { return entry.second == this; });
    close();
}

} // namespace qb
