/*
 * Hands queued work to a fixed set of threads through one mutex-guarded deque and a condition
 * variable, until the destructor sets the end flag, empties the deque and joins them.
 */
#include "service/net/worker_pool.h"

namespace qb::service {

WorkerPool::WorkerPool(std::size_t threads) {
    for (std::size_t thread = 0; thread < threads; ++thread)
        _threads.emplace_back([this] { serve(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(_lock);
        _ended = true;
        _waiting.clear();
    }
    _arrived.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
}

void WorkerPool::run(std::function<void()> work) {
    {
        const std::lock_guard lock(_lock);
        _waiting.push_back(std::move(work));
    }
    _arrived.notify_one();
}

void WorkerPool::serve() {
    for (;;) {
        std::unique_lock lock(_lock);
        _arrived.wait(lock, [this] { return _ended || !_waiting.empty(); });
        if (_ended)
            return;
        const std::function<void()> work = std::move(_waiting.front());
        _waiting.pop_front();
        // Unlocked before the work runs, so that other threads can take theirs and the work may
        // itself call run().
        lock.unlock();
        work();
    }
}

} // namespace qb::service
