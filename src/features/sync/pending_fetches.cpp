#include "features/sync/pending_fetches.h"

namespace qb {

bool PendingFetches::begin(Id id) {
    return _fetches.emplace(id, false).second;
}

bool PendingFetches::removeWhilePending(Id id) {
    const auto found = _fetches.find(id);
    if (found == _fetches.end())
        return false;
    found->second = true;
    return true;
}

bool PendingFetches::holdWhilePending(Id id, const Value& record) {
    if (!isPending(id))
        return false;
    _held[id].push_back(record);
    return true;
}

bool PendingFetches::finish(Id id) {
    const auto found = _fetches.find(id);
    if (found == _fetches.end())
        return true;
    const bool removed = found->second;
    _fetches.erase(found);
    return !removed;
}

std::vector<Value> PendingFetches::takeHeld(Id id) {
    const auto found = _held.find(id);
    if (found == _held.end())
        return {};
    std::vector<Value> held = std::move(found->second);
    _held.erase(found);
    return held;
}

} // namespace qb
