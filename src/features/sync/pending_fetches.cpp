#include "features/sync/pending_fetches.h"

namespace qb {

bool PendingFetches::begin(Id id) {
    return _removed.emplace(id, false).second;
}

bool PendingFetches::removeWhilePending(Id id) {
    const auto found = _removed.find(id);
    if (found == _removed.end())
        return false;
    found->second = true;
    return true;
}

bool PendingFetches::finish(Id id) {
    const auto found = _removed.find(id);
    if (found == _removed.end())
        return true;
    const bool removed = found->second;
    _removed.erase(found);
    return !removed;
}

} // namespace qb
