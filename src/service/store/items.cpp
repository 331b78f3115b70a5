#include "service/store/items.h"

#include "base/text.h"
#include "service/refusal.h"
#include "service/store/database.h"
#include "service/system/time.h"

#include <algorithm>
#include <array>

namespace qb::service {
namespace {

struct KindEntry {
    std::string_view word;
    Id Item::*level;
};

constexpr std::array<KindEntry, 8> KINDS{{{"account", &Item::account},
                                          {"company", &Item::company},
                                          {"project", &Item::project},
                                          {"task", &Item::task},
                                          {"subtask", &Item::version},
                                          {"file", nullptr},
                                          {"comment", nullptr},
                                          {"calendarTask", nullptr}}};

Kind kindOf(const Row& row) {
    return static_cast<Kind>(std::ranges::find(KINDS, row.text("kind"), &KindEntry::word) - KINDS.begin());
}

Id placeThatHeld(const Item& item) {
    switch (item.kind) {
    case Kind::Account:
        return 0;
    case Kind::Company:
        return item.account;
    case Kind::Project:
        return item.company;
    default:
        return item.place();
    }
}

void trimRemovedItems(Database& db) {
    db.run("DELETE FROM removed_items WHERE id <= (SELECT id FROM removed_items ORDER BY id DESC LIMIT 1 OFFSET ?)",
           MOST_REMOVED_ITEMS);
}

} // namespace

std::string_view wordOf(Kind kind) {
    return KINDS.at(static_cast<std::size_t>(kind)).word;
}

std::optional<Item> findItem(Database& db, Id id) {
    // UNION ends the walk even if a bad move has made a ring.
    const std::vector<Row> line = db.rows("WITH RECURSIVE line AS (SELECT * FROM items WHERE id = ? UNION "
                                          "SELECT items.* FROM items JOIN line ON items.id = line.parent_id) "
                                          "SELECT * FROM line",
                                          id);
    if (line.empty())
        return std::nullopt;
    const Row& own = line.front();
    Item item{id, kindOf(own), own.id("parent_id"), own.id("creator_id"), own.text("name")};
    for (const Row& row : line) {
        if (const auto level = KINDS.at(static_cast<std::size_t>(kindOf(row))).level)
            item.*level = row.id();
    }
    return item;
}

Item getItem(Database& db, Id id) {
    if (std::optional<Item> item = findItem(db, id))
        return std::move(*item);
    throw Refusal::forbidden();
}

Id createItem(Database& db, Kind kind, Id parent, const std::string& name, Id creator) {
    return db.insert("INSERT INTO items (kind, parent_id, name, creator_id, created) VALUES (?, ?, ?, ?, ?)",
                     wordOf(kind), orNull(parent), withoutDirectionControls(name), creator, nowMs());
}

void renameItem(Database& db, Id id, const std::string& name) {
    db.run("UPDATE items SET name = ? WHERE id = ?", withoutDirectionControls(name), id);
}

void removeItem(Database& db, Id id) {
    if (const std::optional<Item> item = findItem(db, id))
        db.run(
            "WITH RECURSIVE below(id) AS (SELECT ? UNION SELECT items.id FROM items JOIN below ON "
            "items.parent_id = below.id) INSERT OR REPLACE INTO removed_items (id, place_id) SELECT id, ? FROM below",
            id, placeThatHeld(*item));
    db.run("DELETE FROM items WHERE id = ?", id);
    trimRemovedItems(db);
}

const std::string_view REMOVED_FAMILIES =
    "WITH RECURSIVE roots(turn, id, place) AS (SELECT key, value ->> 0, value ->> 1 FROM json_each(?1)), "
    "below(id, turn) AS (SELECT id, turn FROM roots UNION "
    "SELECT items.id, below.turn FROM items JOIN below ON items.parent_id = below.id), "
    "families(id, place) AS (SELECT below.id, roots.place FROM "
    "(SELECT id, min(turn) AS turn FROM below GROUP BY id) AS below JOIN roots USING (turn)) ";

std::string removalList(const std::vector<Item>& items) {
    std::string list = "[";
    for (const Item& item : items)
        list += concat(list.size() > 1 ? "," : "", "[", item.id, ",", placeThatHeld(item), "]");
    return list + "]";
}

// One walk, one delete and one trim for the whole list: each statement that deletes pays for its cascade's programs
// and the trim for its look back over the table, so that a statement per item cost many times what its rows did.
void removeItems(Database& db, const std::vector<Item>& items) {
    if (items.empty())
        return;
    const std::string list = removalList(items);
    db.run(
        concat(REMOVED_FAMILIES, "INSERT OR REPLACE INTO removed_items (id, place_id) SELECT id, place FROM families"),
        list);
    db.run("DELETE FROM items WHERE id IN (SELECT value ->> 0 FROM json_each(?))", list);
    trimRemovedItems(db);
}

Id removedItemPlace(Database& db, Id id) {
    return db.id("SELECT place_id FROM removed_items WHERE id = ?", id);
}

Id childOf(Database& db, Id parent, Kind kind) {
    return db.id("SELECT id FROM items WHERE parent_id = ? AND kind = ? ORDER BY id LIMIT 1", parent, wordOf(kind));
}

} // namespace qb::service
