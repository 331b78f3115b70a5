// Decides who may see and change what. Every method, push, relay and stream asks here.
#pragma once

#include "service/store/audiences.h"
#include "service/store/items.h"
#include "service/store/role.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qb::service {

class Access {
public:
    /// With `audiences`, the members of a place are read once for each state of them, for all the calls that read it.
    explicit Access(Database& db, Audiences* audiences = nullptr)
        : _db(db), _audiences(audiences), _membersChangedAtStart(db.rowChanges(Database::Counted::Members)) {}

    /// The user's role in the nearest project, workspace or account around the item.
    Role roleOf(Id user, const Item& item) const;
    /// False also for an item that does not exist.
    bool may(Id user, Right right, Id item) const;
    /// Refuses the call unless the item exists, is of that kind, and the user has the right to it. One that has gone
    /// is refused as gone to those who may see the place that held it, and as forbidden to all others.
    Item require(Id user, Right right, Kind kind, Id item) const;
    /// What `require` found, with the role that let the user in, for records that show it.
    struct Granted {
        Item item;
        Role role;
    };
    Granted requireWithRole(Id user, Right right, Kind kind, Id item) const;
    /// What a list names that is not there: refused as `require` refuses it, or passed over.
    enum class Missing { Refused, PassedOver };
    /// `require` for each of the ids in their order, refusing the call for the first that it refuses, with one walk
    /// for all of them and the user's role looked up once for each place.
    std::vector<Item> requireEach(Id user, Right right, Kind kind, const std::vector<Id>& ids,
                                  Missing missing = Missing::Refused) const;
    /// The items of a list, found in one walk up from all of them, each item above them placed once however many of
    /// the list lie below it, for `require` of each in turn with the user's role looked up once for each place. A list
    /// may name what its own earlier writes made: told of each (`made`), it places that one from its parent. What it
    /// still does not know, or would refuse, is asked again at its turn, alone, so that each is decided as `require`
    /// would decide it then.
    class Named {
    public:
        Named(const Access& access, Id user, const std::vector<Id>& ids);
        /// Whether the walk found the list's item at that index.
        bool found(std::size_t index) const { return _found.at(index).has_value(); }
        Item require(std::size_t index, Right right, Kind kind);
        /// An item that the caller has just made below `parent`, for a later item of the list that names it: a line
        /// that the list makes, each item below the one before, would otherwise have each walked up the whole line.
        void made(Id id, const Item& parent);

    private:
        const Access& _access;
        Id _user;
        std::vector<Id> _ids;
        std::vector<std::optional<Item>> _found;
        std::unordered_map<Id, Item> _made;
        std::unordered_map<Id, Role> _roles;
    };

    /// Whether the user may give that role in a place, or take it away: never the owner's, nor one above his own.
    bool mayAssign(Id user, Role role, const Item& place) const;
    /// Whether the user may give roles anywhere in the account.
    bool managesAnyPlaceOf(Id user, Id account) const;
    /// Whether he may add files anywhere in the account.
    bool managesFilesIn(Id user, Id account) const;

    /// Everybody who may see the item.
    std::vector<Id> audience(const Item& item) const;
    /// The other users whom he may see and reach: those who share an account with him, and friends either way.
    std::vector<Id> acquaintances(Id user) const;
    bool knows(Id user, Id other) const;
    /// Whether he is a member of that stored conference or chat group.
    bool takesPartIn(Id user, Id conversation) const;

private:
    /// Whether one of the places of the account where he is a member passes the test.
    bool anyPlaceIn(Id user, Id account, const std::function<bool(const Item&)>& test) const;

    Database& _db;
    Audiences* const _audiences;
    /// The connection's count of changes to the members when the call began, by which `audience` tells whether the
    /// call has changed them itself.
    const std::uint64_t _membersChangedAtStart;
};

} // namespace qb::service
