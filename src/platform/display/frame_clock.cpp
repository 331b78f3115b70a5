/*
 * Runs the steps of all subscribers on one repeating alarm, which is set when somebody subscribes
 * and cancelled once a frame leaves the list empty.
 */
#include "platform/display/frame_clock.h"

#include "base/clock.h"
#include "base/event_loop.h"
#include "platform/display/stage.h"

namespace qb {

namespace {

constexpr double FRAME_MS = 1000 / Stage::FRAME_RATE;

struct Subscriber {
    Weak<Object> owner;
    std::function<bool()> step;
    bool finished = false;
};

std::vector<std::shared_ptr<Subscriber>> subscribers;
Clock::AlarmId alarm = 0;
double dueAt = 0;

void runFrame();

void arm(double from) {
    dueAt = from + FRAME_MS;
    alarm = Clock::setAlarm(dueAt - Clock::elapsed(), &runFrame);
}

void runFrame() {
    const double now = Clock::elapsed();
    // Armed before the steps run, so that subscribing from one of them finds the alarm set. A
    // delay under one frame keeps the beat; a longer one starts it afresh from now instead of
    // catching up.
    arm(now - dueAt < FRAME_MS ? dueAt : now);
    // Walks a copy, as a step may add subscribers.
    for (const auto& subscriber : std::vector(subscribers))
        if (subscriber->owner)
            EventLoop::turn([&] { subscriber->finished = !subscriber->step(); });
    std::erase_if(subscribers, [](const auto& subscriber) { return subscriber->finished || !subscriber->owner; });
    if (subscribers.empty())
        Clock::cancelAlarm(alarm);
}

} // namespace

void FrameClock::subscribe(Object& owner, std::function<bool()> step) {
    const auto known =
        std::ranges::find_if(subscribers, [&](const auto& each) { return each->owner.refersTo(&owner); });
    // A known owner keeps its first step and the new one is dropped; clearing `finished` revives
    // an entry that ended earlier in the same frame.
    if (known == subscribers.end())
        subscribers.push_back(std::make_shared<Subscriber>(Subscriber{&owner, std::move(step)}));
    else
        (*known)->finished = false;
    if (!Clock::isAlarmSet(alarm))
        arm(Clock::elapsed());
}

} // namespace qb
