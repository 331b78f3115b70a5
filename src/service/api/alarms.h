// Steps that are due at a time of their own, for what would otherwise wait for something that may never come.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace qb::service {

/// One thread that runs each step once its time has come, in the order of their times. Steps are short and never
/// wait, since the steps due after one wait for it. Those that are not due when it goes are dropped.
class Alarms {
public:
    using Clock = std::chrono::steady_clock;

    Alarms();
    Alarms(const Alarms&) = delete;
    Alarms& operator=(const Alarms&) = delete;

    /// Any thread.
    void after(Clock::duration delay, std::function<void()> step);

private:
    void run(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::multimap<Clock::time_point, std::function<void()>> _due;
    /// Last, so that it ends before the rest goes.
    std::jthread _thread;
};

} // namespace qb::service
