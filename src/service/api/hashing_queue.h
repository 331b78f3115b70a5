// The threads that hash passwords, as many as may hash at once, and the checks that wait for them.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qb::service {

/// A check waits here, holding no thread, rather than on the request worker that took its call. Each source has a
/// queue of its own, and the sources take turns, one check each, so that one that sends many checks at once puts
/// the others behind one of his, not behind all of them.
class HashingQueue {
public:
    explicit HashingQueue(std::size_t threads);
    /// Lets the work under way end, and drops what has not begun.
    ~HashingQueue();
    HashingQueue(const HashingQueue&) = delete;
    HashingQueue& operator=(const HashingQueue&) = delete;

    /// Any thread. `source` is the key that the source is counted by (`PasswordGuard::sourceKey`). The work must not
    /// throw.
    void run(const std::string& source, std::function<void()> work);

private:
    void serve();

    std::mutex _lock;
    std::condition_variable _arrived;
    std::unordered_map<std::string, std::deque<std::function<void()>>> _waiting;
    /// The sources with work waiting, each once, in the order of their turns.
    std::deque<std::string> _turns;
    bool _ended = false;
    std::vector<std::thread> _threads;
};

} // namespace qb::service
