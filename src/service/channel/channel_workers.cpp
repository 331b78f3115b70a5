#include "service/channel/channel_workers.h"

namespace qb::service {

ChannelWorkers::~ChannelWorkers() {
    stop();
}

void ChannelWorkers::start() {
    for (std::size_t index = _threads.size(); index < _count; ++index)
        _threads.emplace_back(&ChannelWorkers::work, this);
}

// The worker woken is told after the lock is let go, so that it does not wake only to wait for the lock.
void ChannelWorkers::run(Task task) {
    {
        const std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _changed.notify_one();
}

void ChannelWorkers::stop() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _changed.notify_all();
    }
    for (std::thread& thread : _threads)
        thread.join();
    _threads.clear();
}

void ChannelWorkers::work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || !_tasks.empty(); });
        if (_tasks.empty())
            return;
        const Task task = std::move(_tasks.front());
        _tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace qb::service
