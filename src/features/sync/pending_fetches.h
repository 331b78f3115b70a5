#pragma once

#include "model/fwd.h"

#include <map>

namespace qb {

/// The items whose addition is being fetched, and whether a removal of one came in meanwhile.
///
/// The service's pushes and the answers of the remote calls are not ordered against each other, so an answer may
/// describe an item that has gone since it was asked for.
class PendingFetches {
public:
    /// False when that item is being fetched already.
    bool begin(Id id);
    bool isPending(Id id) const { return _removed.contains(id); }
    /// Notes a removal for an item that is being fetched; false when it is not.
    bool removeWhilePending(Id id);
    /// Ends the fetch. False when the item was removed meanwhile, so that the answer is to be dropped.
    bool finish(Id id);
    void clear() { _removed.clear(); }

private:
    std::map<Id, bool> _removed;
};

} // namespace qb
