/*
 * Decides permissions by finding an item, taking the user's role in the place around it and
 * testing that role against a right. `may` answers with a bool, while the `require` family hands
 * the item back or throws a Refusal. `requireEach` runs a list through `Named`, which looks the
 * items up together and leaves whatever it cannot grant to the single `require`. The queries run
 * on the caller's connection, so they see its own uncommitted writes.
 */
#include "service/store/access.h"

#include "service/refusal.h"
#include "service/store/database.h"

#include <algorithm>
#include <unordered_map>

namespace qb::service {

Role Access::roleOf(Id user, const Item& item) const {
    return static_cast<Role>(_db.id("SELECT role FROM members WHERE place_id = ? AND user_id = ?", item.place(), user));
}

bool Access::may(Id user, Right right, Id item) const {
    const std::optional<Item> found = findItem(_db, item);
    return found && allows(roleOf(user, *found), right);
}

Item Access::require(Id user, Right right, Kind kind, Id item) const {
    return std::move(requireWithRole(user, right, kind, item).item);
}

Access::Granted Access::requireWithRole(Id user, Right right, Kind kind, Id item) const {
    std::optional<Item> found = findItem(_db, item);
    // Someone who may see the place where the item lay learns that it is gone. Anybody else gets
    // the same refusal as for an id that never existed.
    if (!found && may(user, Right::See, removedItemPlace(_db, item)))
        throw Refusal::gone();
    const Role role = found && found->kind == kind ? roleOf(user, *found) : Role::None;
    if (!found || found->kind != kind || !allows(role, right))
        throw Refusal::forbidden();
    return {std::move(*found), role};
}

std::vector<Item> Access::requireEach(Id user, Right right, Kind kind, const std::vector<Id>& ids,
                                      Missing missing) const {
    Named named(*this, user, ids);
    std::vector<Item> items;
    items.reserve(ids.size());
    // Passing over covers only ids that the walk did not find: of 7, 8 and 9 with 8 gone, 7 and 9
    // come back, but a 9 of the wrong kind still refuses the whole call.
    for (std::size_t each = 0; each < ids.size(); ++each)
        if (named.found(each) || missing == Missing::Refused)
            items.push_back(named.require(each, right, kind));
    return items;
}

Access::Named::Named(const Access& access, Id user, const std::vector<Id>& ids)
    : _access(access), _user(user), _ids(ids), _found(findItems(access._db, ids)) {}

Item Access::Named::require(std::size_t index, Right right, Kind kind) {
    // A granted item is moved out of its slot, so each index is to be asked once. One from `_made`
    // is copied in first, which leaves it there for a later index with the same id.
    std::optional<Item>& item = _found.at(index);
    if (const auto made = _made.find(_ids.at(index)); !item && made != _made.end())
        item = made->second;
    if (item && item->kind == kind) {
        const auto [known, isNew] = _roles.try_emplace(item->place());
        if (isNew)
            known->second = _access.roleOf(_user, *item);
        if (allows(known->second, right))
            return std::move(*item);
    }
    // One that fails is left to `require`, which refuses it as it would have alone.
    return _access.require(_user, right, kind, _ids.at(index));
}

void Access::Named::made(Id id, const Item& parent) {
    if (std::optional<Item> item = findItemBelow(_access._db, id, parent))
        _made.insert_or_assign(id, std::move(*item));
}

bool Access::mayAssign(Id user, Role role, const Item& place) const {
    const Right needed = place.kind == Kind::Account   ? Right::ManageAccount
                         : place.kind == Kind::Company ? Right::ManageCompanies
                                                       : Right::ManageProjects;
    const Role own = roleOf(user, place);
    // Relies on `Role` being ordered by rank: a manager may hand out his own rank and those below,
    // yet even an owner cannot name another owner.
    return allows(own, needed) && role <= own && role != Role::Owner;
}

bool Access::managesAnyPlaceOf(Id user, Id account) const {
    return anyPlaceIn(user, account, [&](const Item& place) { return mayAssign(user, Role::Viewer, place); });
}

bool Access::managesFilesIn(Id user, Id account) const {
    return anyPlaceIn(user, account,
                      [&](const Item& place) { return allows(roleOf(user, place), Right::ManageFiles); });
}

bool Access::anyPlaceIn(Id user, Id account, const std::function<bool(const Item&)>& test) const {
    return std::ranges::any_of(_db.ids("SELECT place_id FROM members WHERE user_id = ?", user), [&](Id id) {
        const Item place = getItem(_db, id);
        return place.account == account && test(place);
    });
}

std::vector<Id> Access::audience(const Item& item) const {
    // The counts match while this connection has not changed `members` since construction, so the
    // `Access` must be made before the call's first change to them, or uncommitted members would
    // be kept for other calls.
    if (_audiences)
        return _audiences->of(_db, item.place(), _db.rowChanges(Database::Counted::Members) == _membersChangedAtStart);
    return _db.ids("SELECT user_id FROM members WHERE place_id = ?", item.place());
}

std::vector<Id> Access::acquaintances(Id user) const {
    // The join with `accounts` leaves out places of other kinds, so sharing only a project does
    // not count. The self-join also returns the user, whom EXCEPT drops: sharing an account with 8
    // and being friends with 3 and 8 gives 3, 8.
    return _db.ids("SELECT other.user_id FROM members own JOIN accounts ON accounts.id = own.place_id "
                   "JOIN members other USING (place_id) WHERE own.user_id = ?1 "
                   "UNION SELECT friend_id FROM friends WHERE user_id = ?1 "
                   "UNION SELECT user_id FROM friends WHERE friend_id = ?1 "
                   "EXCEPT SELECT ?1 ORDER BY 1",
                   user);
}

// What `acquaintances` lists, asked of one other user: each part a lookup by key, where the list read every member of
// every account that he shares with anyone.
bool Access::knows(Id user, Id other) const {
    return user == other ||
           _db.exists(
               "SELECT 1 FROM members own JOIN accounts ON accounts.id = own.place_id "
               "JOIN members other ON other.place_id = own.place_id AND other.user_id = ?2 WHERE own.user_id = ?1 "
               "UNION ALL SELECT 1 FROM friends WHERE user_id = ?1 AND friend_id = ?2 "
               "UNION ALL SELECT 1 FROM friends WHERE user_id = ?2 AND friend_id = ?1 LIMIT 1",
               user, other);
}

bool Access::takesPartIn(Id user, Id conversation) const {
    return _db.exists("SELECT 1 FROM conversation_members WHERE conversation_id = ? AND user_id = ?", conversation,
                      user);
}

} // namespace qb::service
