// Records that every call reading the same state of their tables shares, built once for all of them.
#pragma once

#include "base/value.h"
#include "service/store/database.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qb::service {

/// Records that depend only on some tables, kept for every call that reads the same state of them. The state is a
/// number in the store (`record_states`), which triggers move on with every change of a row that such a record
/// shows, in the transaction that makes it, whoever writes: a call reads it in its own snapshot, the first time that
/// it looks for a record, and finds only records built from a snapshot of the same number. A write that has changed
/// those tables itself (`Database::rowChanges`), uncommitted, neither finds nor keeps any, so that nothing built from
/// what a rollback may undo is kept.
///
/// Records may have a state of their own beside it, for rows that only some of them show (a version's comments show
/// only in its threads): a query that gives it for a key, whose triggers move it on with the shared one's in the same
/// transaction and never back. A record is then found only where both are as they were when it was built, so that a
/// change of one key's rows leaves the records of the others shared.
///
/// The records are shared by the answers that hold them, so nothing changes them: a record that is to be changed,
/// or that one answer holds twice, is a copy. Each keeps its encodings beside it (`Amf3Pieces`), up to four, for the
/// sizes of the reader's tables where answers hold it, which go with it. An encoding holds some tenth of what a
/// member's record holds in memory, but nearly all of a thread of long comments, so the encodings have room for twice
/// what their record holds, which the bound of the memory counts with it.
class SharedRecords {
public:
    /// Whether the records keep their encodings beside them, or are written plainly into every answer that holds them,
    /// with the same bytes as records of its own.
    enum class Encodings { Kept, None };

    /// `state` names the number in `record_states`; `tables` counts the changes of a write to what it depends on.
    /// `keyState`, if any, reads a key's own state from the key (its one parameter), 0 where it has none yet; it reads
    /// the state of the key's item, the key above its two lowest bits, which the keys of one item share.
    SharedRecords(std::string state, Database::Counted tables, std::string keyState = {},
                  Encodings encodings = Encodings::Kept)
        : _stateName(std::move(state)), _tables(tables), _keyStateQuery(std::move(keyState)), _encodings(encodings) {}

    /// What a record that grows by the rows added to its tables was built up to, as its builder counts: the last row
    /// that it shows and the removals of such rows until then. A build may start from an earlier state's record where
    /// nothing was removed since, and add only what came after its last row.
    /// What it holds in memory (`sizeOf`) is carried with it where the build knows it, 0 where not, so that a record
    /// grown by a few rows is not walked whole again to be kept.
    struct Extent {
        std::int64_t last = 0;
        std::int64_t removals = 0;
        std::size_t size = 0;
    };
    struct Earlier {
        Value record;
        Extent extent;
    };

    /// The numbers of all kinds, as one call reads them: in one statement, the first time that any of its stamps looks.
    using States = std::optional<std::unordered_map<std::string, std::int64_t>>;

    /// What one call may use.
    struct Stamp {
        SharedRecords* shared = nullptr;
        /// The connection's count of changes to the tables when the call began.
        std::uint64_t rowChangesAtStart = 0;
        /// Read in the call's snapshot when it first looks.
        mutable std::optional<std::int64_t> state;
        /// Shared by the call's stamps of all kinds.
        std::shared_ptr<States> states;
        /// The states of keys' items, read in the call's snapshot when it first looks for each. A call that fetches a
        /// place looks for one key for each of its files, so that a list would make its lookups grow as their square.
        mutable std::unordered_map<std::uint64_t, std::int64_t> keyStates;

        /// Whether the call's connection still reads the tables as they were committed.
        bool holds(const Database& db) const;
        std::optional<Value> find(Database& db, std::uint64_t key) const;
        /// Those of `keys` that are kept, at their places in the result; undefined for the others.
        std::vector<Value> findEach(Database& db, const std::vector<std::uint64_t>& keys) const;
        /// `like`, if given, is a record whose fields at every depth have the same names in the same order as the
        /// record's, such as the one that it grew from by rows of the same kind: its encodings' names are taken.
        void keep(Database& db, std::uint64_t key, const Value& record, std::optional<Extent> extent = {},
                  const Value* like = nullptr) const;
        /// The record kept under `key` for an earlier state of the key than the call reads, with what it was built up
        /// to; none where it was kept without that, or where the shared state has moved since or the call has changed
        /// the tables itself. It is shared: a build that grows it grows a clone.
        std::optional<Earlier> earlier(Database& db, std::uint64_t key) const;

    private:
        std::int64_t stateIn(Database& db) const;
        std::int64_t keyStateIn(Database& db, std::uint64_t key) const;
    };

    /// What a record holds in memory, near enough: its texts and names, and a value's own size for each of its values.
    /// A list's size is its own and its items' together, so that one grown by items is the sum.
    static std::size_t sizeOf(const Value& value);
    /// What the records kept and the room of their encodings hold.
    std::size_t bytes() const;

    /// For a call on `db`, taken before its work begins; its stamps of other kinds share `states`.
    Stamp stamp(const Database& db, std::shared_ptr<States> states = std::make_shared<States>()) {
        return {this, db.rowChanges(_tables), std::nullopt, std::move(states), {}};
    }

private:
    /// Past this many the records are let go, and gathered again as calls need them.
    static constexpr std::size_t MOST_RECORDS = 100'000;
    /// The same for the memory that they and their encodings hold: a board's strokes or a version's threads have no
    /// bound of their own, and those of every board and version that is opened would otherwise stay. A larger record
    /// is never kept.
    static constexpr std::size_t MOST_BYTES = std::size_t{64} << 20;

    struct Kept {
        std::int64_t keyState;
        Value record;
        std::size_t size;
        /// What its build counted, for records that grow.
        std::optional<Extent> extent;
    };

    const std::string _stateName;
    const Database::Counted _tables;
    const std::string _keyStateQuery;
    const Encodings _encodings;
    mutable std::mutex _lock;
    /// The state that `_records` were built for.
    std::int64_t _recordsState = -1;
    std::unordered_map<std::uint64_t, Kept> _records;
    /// What `_records` and their encodings hold in memory (`Kept::size`).
    std::size_t _bytes = 0;
};

/// What a call may take from the records that calls share.
struct SharedStamps {
    /// Users' records as anybody but themselves sees them, by id: a fetched place holds one for every member.
    SharedRecords::Stamp users;
    /// The threads of comments on an item: an opened file holds all of them.
    SharedRecords::Stamp threads;
    /// The drawings of a board, frame by frame: an opened file holds all of its media's.
    SharedRecords::Stamp drawings;
    /// The participants of a file, each with his id, name and colour: an opened file and a fetched project's files
    /// hold them.
    SharedRecords::Stamp responders;
    /// The members of a place, each as others see him: a fetched project holds all of them.
    SharedRecords::Stamp members;
};

} // namespace qb::service
