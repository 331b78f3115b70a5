/*
 * Tracks remote fetches by item id and puts their answers in order with the changes that arrive
 * meanwhile. Starting a fetch makes an entry and sends the call; changes are then added to that
 * entry, or a removal marks it dropped. Both ways in which a call can end meet in finish, which
 * takes the entry out before it runs the insertion and the waiting changes. The callbacks capture
 * this, so the object must outlive its calls.
 */
#include "features/sync/pending_fetches.h"

#include "connections/amf_service.h"

#include <algorithm>

namespace qb {

bool PendingFetches::fetch(Id id, const std::string& method, Insert insert, Id parent) {
    // emplace leaves an existing entry untouched, so a repeated request sends no second call and
    // keeps what already waits.
    if (!_fetches.emplace(id, Fetch{.parent = parent}).second)
        return false;
    const auto onAnswer = [this, id, insert](const AMFResult& answer) {
        finish(id, [&] {
            if (AMFServiceStatus::accepted(answer))
                insert(answer);
        });
    };
    // A call that ends with no answer at all brings nothing, as a refused one does; the user sees its fault.
    const auto onFault = [this, id] { finish(id, [] {}); };
    amfService().newRequest({.method = method,
                             .params = {id},
                             .onRequestComplete = onAnswer,
                             .onRequestError = onFault,
                             .showsFault = true});
    return true;
}

bool PendingFetches::hold(Id id, Change change) {
    const auto found = _fetches.find(id);
    if (found == _fetches.end())
        return false;
    // A dropped item still counts as in flight: the caller gets true and does not apply the change
    // itself, and the change is discarded.
    if (!found->second.dropped)
        found->second.held.push_back(std::move(change));
    return true;
}

bool PendingFetches::holdUnder(Id parent, Change change) {
    const auto found =
        std::ranges::find_if(_fetches, [parent](const auto& fetch) { return fetch.second.parent == parent; });
    return found != _fetches.end() && hold(found->first, std::move(change));
}

bool PendingFetches::drop(Id id) {
    const auto found = _fetches.find(id);
    if (found == _fetches.end())
        return false;
    // The entry stays until the call ends, so that hold goes on swallowing later changes of the
    // removed item.
    found->second.dropped = true;
    found->second.held.clear();
    return true;
}

bool PendingFetches::keep(Id id, const Value& record, void (*apply)(const Value&)) {
    if (record["action"].text() == "remove")
        return drop(id);
    return hold(id, [apply, record] { apply(record); });
}

void PendingFetches::finish(Id id, const std::function<void()>& insert) {
    const auto found = _fetches.find(id);
    if (found == _fetches.end())
        return;
    const Fetch fetch = std::move(found->second);
    // Whatever the changes held start, such as another fetch of the same item, comes after this one.
    _fetches.erase(found);
    if (fetch.dropped)
        return;
    insert();
    for (const Change& change : fetch.held)
        change();
}

} // namespace qb
