#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qb::service {

/// A fixed number of threads that run the channel's handlers, which may block on the store, so that the loop never
/// does.
class ChannelWorkers {
public:
    using Task = std::function<void()>;

    explicit ChannelWorkers(std::size_t threads) : _count(threads) {}
    ~ChannelWorkers();

    void start();
    /// Any thread; the tasks start in the order given.
    void run(Task task);
    /// Runs what is queued, and what that queues in turn, then ends the threads.
    void stop();

private:
    void work();

    const std::size_t _count;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Task> _tasks;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace qb::service
