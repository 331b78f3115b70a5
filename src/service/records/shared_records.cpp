#include "service/records/shared_records.h"

namespace qb::service {

bool SharedRecords::Stamp::holds(const Database& db) const {
    return shared && db.rowChanges(shared->_tables) == rowChangesAtStart;
}

std::int64_t SharedRecords::Stamp::stateIn(Database& db) const {
    if (!state)
        state = static_cast<std::int64_t>(
            db.id("SELECT state FROM record_states WHERE name = ?", std::string_view(shared->_stateName)));
    return *state;
}

std::optional<Value> SharedRecords::Stamp::find(Database& db, std::uint64_t key) const {
    Value found = std::move(findEach(db, {key}).front());
    return found.isUndefined() ? std::nullopt : std::optional<Value>(std::move(found));
}

std::vector<Value> SharedRecords::Stamp::findEach(Database& db, const std::vector<std::uint64_t>& keys) const {
    std::vector<Value> found(keys.size());
    if (!holds(db))
        return found;
    const std::int64_t seen = stateIn(db);
    const std::scoped_lock lock(shared->_lock);
    if (seen != shared->_recordsState)
        return found;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (const auto kept = shared->_records.find(keys[i]); kept != shared->_records.end())
            found[i] = kept->second;
    }
    return found;
}

// Records of an older state than those held are of no use to later calls; those of a newer one replace them all.
void SharedRecords::Stamp::keep(Database& db, std::uint64_t key, const Value& record) const {
    if (!holds(db))
        return;
    const std::int64_t seen = stateIn(db);
    const std::scoped_lock lock(shared->_lock);
    if (seen < shared->_recordsState)
        return;
    if (seen > shared->_recordsState || shared->_records.size() >= MOST_RECORDS) {
        shared->_records.clear();
        shared->_recordsState = seen;
    }
    shared->_records.insert_or_assign(key, record);
}

} // namespace qb::service
