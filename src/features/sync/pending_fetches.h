#pragma once

#include "base/value.h"
#include "model/fwd.h"

#include <map>
#include <vector>

namespace qb {

/// The items whose addition is being fetched, whether a removal of one came in meanwhile, and the other changes that
/// came for one before it was there to take them.
///
/// The service's pushes and the answers of the remote calls are not ordered against each other, so an answer may
/// describe an item that has gone since it was asked for, or one that has changed since.
class PendingFetches {
public:
    /// False when that item is being fetched already.
    bool begin(Id id);
    bool isPending(Id id) const { return _fetches.contains(id); }
    /// Notes a removal for an item that is being fetched; false when it is not.
    bool removeWhilePending(Id id);
    /// Keeps a change for an item that is being fetched, to be applied once it is there; false when it is not.
    bool holdWhilePending(Id id, const Value& record);
    /// Ends the fetch. False when the item was removed meanwhile, so that the answer is to be dropped.
    bool finish(Id id);
    /// The changes kept for an item whose answer has come, in the order they came. Taken whether or not the answer
    /// is dropped.
    std::vector<Value> takeHeld(Id id);
    void clear() {
        _fetches.clear();
        _held.clear();
    }

private:
    /// Whether a removal came in, by item.
    std::map<Id, bool> _fetches;
    std::map<Id, std::vector<Value>> _held;
};

} // namespace qb
