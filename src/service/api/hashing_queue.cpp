/*
 * Runs queued work on a fixed set of threads, one piece from each source in turn. `_lock` guards
 * the queues, the turns and the end flag, and a source stands in `_turns` exactly while its queue
 * holds work.
 */
#include "service/api/hashing_queue.h"

namespace qb::service {

HashingQueue::HashingQueue(std::size_t threads) {
    for (std::size_t thread = 0; thread < threads; ++thread)
        _threads.emplace_back([this] { serve(); });
}

HashingQueue::~HashingQueue() {
    {
        const std::scoped_lock lock(_lock);
        _ended = true;
    }
    _arrived.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
}

void HashingQueue::run(const std::string& source, std::function<void()> work) {
    {
        const std::scoped_lock lock(_lock);
        if (_ended)
            return;
        std::deque<std::function<void()>>& queue = _waiting[source];
        // Only the first piece earns a turn; later ones wait behind it.
        if (queue.empty())
            _turns.push_back(source);
        queue.push_back(std::move(work));
    }
    _arrived.notify_one();
}

void HashingQueue::serve() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_lock);
            _arrived.wait(lock, [this] { return _ended || !_turns.empty(); });
            // Tested before any work is taken, so waiting work is dropped at the end.
            if (_ended)
                return;
            const auto queue = _waiting.find(_turns.front());
            _turns.pop_front();
            work = std::move(queue->second.front());
            queue->second.pop_front();
            // With a1 and a2 waiting before b1, one thread runs a1, b1, a2.
            if (queue->second.empty())
                _waiting.erase(queue);
            else
                _turns.push_back(queue->first);
        }
        // Runs unlocked, so other threads can queue and take work meanwhile.
        work();
    }
}

} // namespace qb::service
