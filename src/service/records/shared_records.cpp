#include "service/records/shared_records.h"

#include "wire/amf3_pieces.h"

namespace qb::service {
std::size_t SharedRecords::sizeOf(const Value& value) {
    std::size_t size = sizeof(Value) + value.heldText().size();
    for (const Value& item : value.items())
        size += sizeOf(item);
    for (const auto& [name, field] : value.fields())
        size += name.size() + sizeOf(field);
    return size;
}

std::size_t SharedRecords::bytes() const {
    const std::scoped_lock lock(_lock);
    return _bytes;
}

bool SharedRecords::Stamp::holds(const Database& db) const {
    return shared && db.rowChanges(shared->_tables) == rowChangesAtStart;
}

// An opened file looks at the threads, the drawings and the participants, each kind's number a row of one small table.
std::int64_t SharedRecords::Stamp::stateIn(Database& db) const {
    if (state)
        return *state;
    if (!*states) {
        states->emplace();
        for (const Row& row : db.rows("SELECT name, state FROM record_states"))
            (*states)->emplace(row.text("name"), row.integer("state"));
    }
    const auto found = (*states)->find(shared->_stateName);
    state = found == (*states)->end() ? 0 : found->second;
    return *state;
}

std::int64_t SharedRecords::Stamp::keyStateIn(Database& db, std::uint64_t key) const {
    if (shared->_keyStateQuery.empty())
        return 0;
    // The query reads the state of the key's item, above its two lowest bits, so that the keys of one item (a second
    // copy, a thread without replies) share one reading.
    const std::uint64_t item = key >> 2;
    if (const auto known = keyStates.find(item); known != keyStates.end())
        return known->second;
    const auto read = static_cast<std::int64_t>(db.id(shared->_keyStateQuery, static_cast<std::int64_t>(key)));
    keyStates.emplace(item, read);
    return read;
}

std::optional<Value> SharedRecords::Stamp::find(Database& db, std::uint64_t key) const {
    Value found = std::move(findEach(db, {key}).front());
    return found.isUndefined() ? std::nullopt : std::optional<Value>(std::move(found));
}

// The keys' own states are read before the lock is taken, so that the lock covers only the lookups.
std::vector<Value> SharedRecords::Stamp::findEach(Database& db, const std::vector<std::uint64_t>& keys) const {
    std::vector<Value> found(keys.size());
    if (!holds(db))
        return found;
    const std::int64_t seen = stateIn(db);
    std::vector<std::int64_t> seenOfKeys(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        seenOfKeys[i] = keyStateIn(db, keys[i]);
    const std::scoped_lock lock(shared->_lock);
    if (seen != shared->_recordsState)
        return found;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (const auto kept = shared->_records.find(keys[i]);
            kept != shared->_records.end() && kept->second.keyState == seenOfKeys[i])
            found[i] = kept->second.record;
    }
    return found;
}

// Records of an older state than those held are of no use to later calls; those of a newer one replace them all, and
// one of a newer state of its key the one kept for it. What is kept has room beside it for its encodings before other
// threads meet it, so that each of them is made once for the answers that meet it at the same sizes of the tables;
// the room, which counts with the record, holds twice as much as the record, so that a member's record, whose
// encodings are small but each with the numbers of its names beside it, keeps those for the sizes where it is met.
// What is replaced is let go once the lock is released: freeing a board's drawings or a version's threads held the
// other readers of the kind back.
void SharedRecords::Stamp::keep(Database& db, std::uint64_t key, const Value& record, std::optional<Extent> extent,
                                const Value* like) const {
    if (!holds(db))
        return;
    const std::int64_t seen = stateIn(db);
    const std::int64_t seenOfKey = keyStateIn(db, key);
    const std::size_t own = extent && extent->size ? extent->size : sizeOf(record);
    if (extent)
        extent->size = own;
    const std::size_t room = shared->_encodings == Encodings::Kept ? 2 * own : 0;
    const std::size_t size = own + room;
    if (size > MOST_BYTES)
        return;
    if (room)
        Amf3Pieces::offer(record, room, like);
    std::unordered_map<std::uint64_t, Kept> replaced;
    Value replacedRecord;
    const std::scoped_lock lock(shared->_lock);
    if (seen < shared->_recordsState)
        return;
    if (seen > shared->_recordsState || shared->_records.size() >= MOST_RECORDS || shared->_bytes + size > MOST_BYTES) {
        replaced.swap(shared->_records);
        shared->_bytes = 0;
        shared->_recordsState = seen;
    }
    const auto [kept, added] = shared->_records.try_emplace(key, Kept{seenOfKey, record, size, extent});
    if (added) {
        shared->_bytes += size;
    } else if (kept->second.keyState <= seenOfKey) {
        shared->_bytes = shared->_bytes - kept->second.size + size;
        replacedRecord = std::move(kept->second.record);
        kept->second = Kept{seenOfKey, record, size, extent};
    }
}

// Only a record of an older state of the key than the call's can be grown to it: one of a newer state shows rows that
// the call's snapshot does not hold.
std::optional<SharedRecords::Earlier> SharedRecords::Stamp::earlier(Database& db, std::uint64_t key) const {
    if (!holds(db))
        return std::nullopt;
    const std::int64_t seen = stateIn(db);
    const std::int64_t seenOfKey = keyStateIn(db, key);
    const std::scoped_lock lock(shared->_lock);
    if (seen != shared->_recordsState)
        return std::nullopt;
    const auto kept = shared->_records.find(key);
    if (kept == shared->_records.end() || kept->second.keyState >= seenOfKey || !kept->second.extent)
        return std::nullopt;
    return Earlier{kept->second.record, *kept->second.extent};
}

} // namespace qb::service
