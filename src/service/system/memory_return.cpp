#include "service/system/memory_return.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qb::service {
namespace {

constexpr auto LOOK_EVERY = std::chrono::seconds(1);

// Whether a call, or a large body, came since the last look.
std::atomic<bool> called{false};
std::atomic<bool> calledLarge{false};

void raise(std::atomic<bool>& flag) {
    // Loaded first, so that the workers share the flag's line rather than take it from each other at every call.
    if (!flag.load(std::memory_order_relaxed))
        flag.store(true, std::memory_order_relaxed);
}

} // namespace

void noteCall(std::size_t bodyBytes) {
    raise(called);
    if (bodyBytes >= LARGE_BODY)
        raise(calledLarge);
}

void returnMemory(const std::stop_token& stop) {
    std::mutex lock;
    std::condition_variable_any stopped;
    std::unique_lock held(lock);
    bool owed = false;
    while (!stopped.wait_for(held, stop, LOOK_EVERY, [&] { return stop.stop_requested(); })) {
        const bool busy = called.exchange(false, std::memory_order_relaxed);
        const bool large = calledLarge.exchange(false, std::memory_order_relaxed);
        if (large || (owed && !busy)) {
            malloc_trim(0);
            owed = false;
        } else if (busy) {
            owed = true;
        }
    }
}

} // namespace qb::service
