// The tree of items: accounts, workspaces, projects, file items, versions, media, comments and calendar records.
#pragma once

#include "base/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::service {

class Database;

enum class Kind { Account, Company, Project, Task, Version, Media, Comment, CalendarRecord };

/// The `itemType` word, which is also what the store's `kind` column holds.
std::string_view wordOf(Kind kind);

/// An item with the places that it lies in. An item counts among these itself; levels that do not apply are 0.
struct Item {
    Id id = 0;
    Kind kind = Kind::Account;
    Id parent = 0;
    Id creator = 0;
    std::string name;

    Id account = 0;
    Id company = 0;
    Id project = 0;
    Id task = 0;
    Id version = 0;

    /// The place whose members may see the item.
    Id place() const { return project ? project : company ? company : account; }
};

std::optional<Item> findItem(Database& db, Id id);
/// `findItem` for each of the ids, in their order, with one walk for all of them.
std::vector<std::optional<Item>> findItems(Database& db, const std::vector<Id>& ids);
/// `findItem` for an item whose parent's places are known, such as one just made below it: a lookup of its own row,
/// not a walk up. Empty unless the item lies directly below that parent.
std::optional<Item> findItemBelow(Database& db, Id id, const Item& parent);
/// Refuses the call when the item is gone, as if it were forbidden, so that nobody learns which ids exist.
Item getItem(Database& db, Id id);

/// Takes the next id of the sequence that all kinds share.
Id createItem(Database& db, Kind kind, Id parent, const std::string& name, Id creator);
void renameItem(Database& db, Id id, const std::string& name);
/// Removed items remembered for `removedItemPlace`, the latest ids; older ones are answered as ids that never were.
inline constexpr int MOST_REMOVED_ITEMS = 100'000;

/// Removes all that lies below it too.
void removeItem(Database& db, Id id);
/// Removes them in turn, as `removeItem` does each, one that went with an earlier one's family counting as removed by
/// it; a few statements for the whole list, so that a long one costs what its rows do. Until the next removal on the
/// same connection, `REMOVED_NOW` holds every item that went, with the place whose members knew of it.
void removeItems(Database& db, const std::vector<Item>& items);
/// The table `(id, place)` of what the latest `removeItems` took away.
inline constexpr std::string_view REMOVED_NOW = "temp.removed_now";
/// For a removed item, the place whose members knew of it: the one that it lay in, or for a place the one above;
/// 0 for an id that has never been removed.
Id removedItemPlace(Database& db, Id id);
/// The oldest child of that kind, or 0.
Id childOf(Database& db, Id parent, Kind kind);

} // namespace qb::service
