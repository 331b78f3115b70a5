#include "service/store/audiences.h"

namespace qb::service {
namespace {

std::vector<Id> readMembers(Database& db, Id place) {
    return db.ids("SELECT user_id FROM members WHERE place_id = ?", place);
}

} // namespace

// The state is read in the caller's own snapshot, so that an older snapshot finds only what it would read itself; what
// it reads does not replace the members of a later state.
std::vector<Id> Audiences::of(Database& db, Id place, bool committed) {
    if (!committed)
        return readMembers(db, place);
    const std::int64_t state = db.id("SELECT state FROM member_states WHERE place_id = ?", place);
    std::shared_ptr<const std::vector<Id>> found;
    {
        const std::scoped_lock lock(_lock);
        if (const auto kept = _kept.find(place); kept != _kept.end() && kept->second.state == state)
            found = kept->second.members;
    }
    if (found)
        return *found;
    auto members = std::make_shared<const std::vector<Id>>(readMembers(db, place));
    const std::scoped_lock lock(_lock);
    if (_kept.size() >= MOST_PLACES && !_kept.contains(place))
        _kept.clear();
    if (const auto [kept, added] = _kept.try_emplace(place, Kept{state, members}); !added && kept->second.state < state)
        kept->second = Kept{state, members};
    return *members;
}

} // namespace qb::service
