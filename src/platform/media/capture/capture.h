// Runs a capture device on a thread of its own for as long as somebody takes what it delivers.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace qb {

template <class Item> class Capture {
public:
    using Taker = std::function<void(const Item&)>;
    /// Delivers items to the taker until it is told to stop.
    using Source = std::function<void(std::stop_token, const Taker&)>;

    /// A running capture starts again with the new source.
    void setSource(Source source) {
        _source = std::move(source);
        restart();
    }

    /// The taker is called on the capture's thread, and not any more when `remove` has returned.
    void add(const void* key, Taker taker) {
        {
            std::lock_guard lock(_mutex);
            _takers[key] = std::move(taker);
        }
        if (!running())
            restart();
    }

    void remove(const void* key) {
        {
            std::lock_guard lock(_mutex);
            _takers.erase(key);
        }
        if (_takers.empty())
            _thread = {};
    }

    bool running() const { return _thread.joinable(); }

private:
    void restart() {
        _thread = {};
        if (!_takers.empty())
            _thread = std::jthread(_source, Taker(std::bind_front(&Capture::deliver, this)));
    }

    void deliver(const Item& item) {
        std::lock_guard lock(_mutex);
        for (const auto& [key, taker] : _takers)
            taker(item);
    }

    Source _source;
    std::mutex _mutex;
    std::map<const void*, Taker> _takers;
    std::jthread _thread;
};

} // namespace qb
