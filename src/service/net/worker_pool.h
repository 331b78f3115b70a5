// A fixed number of threads that run the work handed to them, in order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qb::service {

class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    /// Lets the work under way end, and drops what has not begun.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void run(std::function<void()> work);

private:
    void serve();

    std::mutex _lock;
    std::condition_variable _arrived;
    std::deque<std::function<void()>> _waiting;
    bool _ended = false;
    std::vector<std::thread> _threads;
};

} // namespace qb::service
