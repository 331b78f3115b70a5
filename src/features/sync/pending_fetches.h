#pragma once

#include "base/value.h"
#include "model/fwd.h"

#include <functional>
#include <map>
#include <vector>

namespace qb {

struct AMFResult;

/// The items that are being fetched, and what came for each of them meanwhile.
///
/// The service's pushes and the answers of the remote calls are not ordered against each other: an answer may have
/// been read before a change that came in while it travelled, or describe an item that has gone since. So whatever
/// comes for an item in flight waits for its answer and is applied after it, in the order it came. A removal of an
/// item in flight wins over the answer, and takes what waited with it.
class PendingFetches {
public:
    /// What to do once the item's answer is in.
    using Change = std::function<void()>;
    /// Takes an answer of status 200; another status has gone to the status reporter.
    using Insert = std::function<void(const AMFResult&)>;

    /// Asks `method` for the item, by its id, unless it is in flight already; false when it is. `parent` is the place
    /// that it goes into, for `holdUnder`. A refused call, or one that fails with no answer, leaves the item out: what
    /// waited for it is applied to the store as it stands, and a later "add" asks again.
    bool fetch(Id id, const std::string& method, Insert insert, Id parent = 0);
    /// Keeps a change for an item in flight; false when it is not in flight.
    bool hold(Id id, Change change);
    /// Keeps a change for the first item in flight that goes into `parent`; false when there is none.
    bool holdUnder(Id parent, Change change);
    /// Drops the answer of an item in flight, and what waited for it; false when it is not in flight.
    bool drop(Id id);
    /// For an item in flight: a "remove" record drops it, and any other waits for it and then goes to `apply`.
    /// False when the item is not in flight.
    bool keep(Id id, const Value& record, void (*apply)(const Value&));
    /// Forgets every fetch, so that answers still on their way change nothing.
    void clear() { _fetches.clear(); }

private:
    struct Fetch {
        Id parent = 0;
        bool dropped = false;
        std::vector<Change> held;
    };

    /// Ends the item's fetch: `insert` takes what its answer brought, if anything, and then what waited is applied.
    void finish(Id id, const std::function<void()>& insert);

    std::map<Id, Fetch> _fetches;
};

} // namespace qb
