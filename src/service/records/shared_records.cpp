#include "service/records/shared_records.h"

namespace qb::service {

bool SharedRecords::Stamp::holds(const Database& db) const {
    return shared && db.rowChanges(shared->_tables) == rowChangesAtStart;
}

std::optional<Value> SharedRecords::Stamp::find(const Database& db, std::uint64_t key) const {
    if (!holds(db))
        return std::nullopt;
    const std::scoped_lock lock(shared->_lock);
    if (state != shared->_recordsState)
        return std::nullopt;
    const auto found = shared->_records.find(key);
    return found == shared->_records.end() ? std::nullopt : std::optional<Value>(found->second);
}

// Records of an older state than those held are of no use to later calls; those of a newer one replace them all.
void SharedRecords::Stamp::keep(const Database& db, std::uint64_t key, const Value& record) const {
    if (!holds(db))
        return;
    const std::scoped_lock lock(shared->_lock);
    if (state < shared->_recordsState)
        return;
    if (state > shared->_recordsState || shared->_records.size() >= MOST_RECORDS) {
        shared->_records.clear();
        shared->_recordsState = state;
    }
    shared->_records.insert_or_assign(key, record);
}

SharedRecords::Stamp SharedRecords::stamp(const Database& db) {
    return {this, _state.load(), db.rowChanges(_tables)};
}

void SharedRecords::committed(const Database& db, const Stamp& stamp) {
    if (db.rowChanges(_tables) != stamp.rowChangesAtStart)
        ++_state;
}

} // namespace qb::service
