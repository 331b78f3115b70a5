// Records that every call reading the same state of their tables shares, built once for all of them.
#pragma once

#include "base/value.h"
#include "service/store/database.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace qb::service {

/// Records that depend only on some tables (`Database::Counted`), kept for every call that reads the same state of
/// them. The state has a number, which `Backend` moves on after each commit that changed a row of those tables,
/// before that write's answer and pushes go out. A call takes the number before its snapshot begins, so that its
/// snapshot holds every change that the number counts: it finds only records built for that number, from a snapshot
/// as new as its own or newer, and a call that follows a change, as one that its answer or a push prompted does,
/// never meets a record from before it. A write that has changed those tables itself, uncommitted, neither finds nor
/// keeps any.
///
/// The records are shared by the answers that hold them, so nothing changes them: a record that is to be changed,
/// or that one answer holds twice, is a copy.
class SharedRecords {
public:
    explicit SharedRecords(Database::Counted tables) : _tables(tables) {}

    /// What a call may use: the number of the state that its snapshot holds.
    struct Stamp {
        SharedRecords* shared = nullptr;
        std::uint64_t state = 0;
        /// The connection's count of changes to the tables when the call began.
        std::uint64_t rowChangesAtStart = 0;

        /// Whether the call's connection still reads the tables as they were committed in that state.
        bool holds(const Database& db) const;
        std::optional<Value> find(const Database& db, std::uint64_t key) const;
        void keep(const Database& db, std::uint64_t key, const Value& record) const;
    };

    /// Taken before the call's snapshot begins.
    Stamp stamp(const Database& db);
    /// After the commit of a write on `db` that began with `stamp`, before its answer and pushes.
    void committed(const Database& db, const Stamp& stamp);

private:
    /// Past this many the records are let go, and gathered again as calls need them.
    static constexpr std::size_t MOST_RECORDS = 100'000;

    const Database::Counted _tables;
    std::atomic<std::uint64_t> _state = 0;
    mutable std::mutex _lock;
    /// The state that `_records` were built for.
    std::uint64_t _recordsState = 0;
    std::unordered_map<std::uint64_t, Value> _records;
};

/// What a call may take from the records that calls share.
struct SharedStamps {
    /// Users' records as anybody but themselves sees them, by id: a fetched place holds one for every member.
    SharedRecords::Stamp users;
    /// The threads of comments on an item, by `threadKey`: an opened file holds all of them.
    SharedRecords::Stamp threads;
};

} // namespace qb::service
