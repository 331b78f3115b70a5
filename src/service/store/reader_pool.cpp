/*
 * Lends out database readers, opening them on demand up to a limit and taking each back when its
 * lease ends. Takers and pausers wait on one condition variable for different conditions, so each
 * wake goes to all.
 */
#include "service/store/reader_pool.h"

namespace qb::service {

ReaderPool::ReaderPool(std::string path, std::size_t most)
    : _path(std::move(path)), _most(std::max<std::size_t>(most, 1)) {}

ReaderPool::~ReaderPool() = default;

ReaderPool::Lease ReaderPool::take() {
    std::unique_lock lock(_lock);
    _returned.wait(lock, [&] { return !_paused && (!_idle.empty() || _opened < _most); });
    if (!_idle.empty()) {
        std::unique_ptr<Database> reader = std::move(_idle.back());
        _idle.pop_back();
        return {*this, std::move(reader)};
    }
    // Counted before the lock is released, so that others can go on during the opening without
    // exceeding `_most`; a failed opening gives the slot back.
    ++_opened;
    lock.unlock();
    try {
        return {*this, std::make_unique<Database>(_path, Database::Use::Reader)};
    } catch (...) {
        lock.lock();
        --_opened;
        _returned.notify_all();
        throw;
    }
}

ReaderPool::Lease::~Lease() {
    const std::scoped_lock lock(_pool._lock);
    _pool._idle.push_back(std::move(_reader));
    _pool._returned.notify_all();
}

ReaderPool::Pause::Pause(ReaderPool& pool) : _pool(pool) {
    std::unique_lock lock(_pool._lock);
    _pool._returned.wait(lock, [&] { return !_pool._paused; });
    // Set before waiting for the leases out, so that no new one starts meanwhile. A thread that
    // pauses while holding a lease waits forever.
    _pool._paused = true;
    _pool._returned.wait(lock, [&] { return _pool._idle.size() == _pool._opened; });
}

ReaderPool::Pause::~Pause() {
    const std::scoped_lock lock(_pool._lock);
    _pool._paused = false;
    _pool._returned.notify_all();
}

} // namespace qb::service
