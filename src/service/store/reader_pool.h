// Connections that read beside the writer, each in a snapshot of its own.
#pragma once

#include "service/store/database.h"

#include <condition_variable>
#include <mutex>

namespace qb::service {

/// Opens readers as they are wanted, up to `most`; beyond that a read waits for one to come back.
class ReaderPool {
public:
    ReaderPool(std::string path, std::size_t most);
    ~ReaderPool();

    /// A reader that is the holder's alone until it is destroyed.
    class Lease {
    public:
        Lease(ReaderPool& pool, std::unique_ptr<Database> reader) : _pool(pool), _reader(std::move(reader)) {}
        Lease(const Lease&) = delete;
        ~Lease();

        Database& operator*() const { return *_reader; }

    private:
        ReaderPool& _pool;
        std::unique_ptr<Database> _reader;
    };

    /// Waits while the pool is paused.
    Lease take();

    /// Waits for every reader to come back, and lends none until it is destroyed.
    class Pause {
    public:
        explicit Pause(ReaderPool& pool);
        Pause(const Pause&) = delete;
        ~Pause();

    private:
        ReaderPool& _pool;
    };

private:
    const std::string _path;
    const std::size_t _most;
    std::mutex _lock;
    std::condition_variable _returned;
    std::vector<std::unique_ptr<Database>> _idle;
    std::size_t _opened = 0;
    bool _paused = false;
};

} // namespace qb::service
