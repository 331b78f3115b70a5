#include "service/store/items.h"

#include "base/text.h"
#include "service/refusal.h"
#include "service/store/database.h"
#include "service/system/time.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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

Kind kindOf(const Row& row, std::string_view column = "kind") {
    return static_cast<Kind>(std::ranges::find(KINDS, row.text(column), &KindEntry::word) - KINDS.begin());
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

// Every table that refers to items, with its column, before any table that it refers to: a file's participants go
// before the file, an account's members and invitations before the account, whose groups go with it. A table left out
// makes every removal of an item that it holds a row of fail, rather than leave that row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> HOLDERS{{{"responders", "task_id"},
                                                                                 {"responder_states", "task_id"},
                                                                                 {"members", "place_id"},
                                                                                 {"member_states", "place_id"},
                                                                                 {"invitations", "account_id"},
                                                                                 {"item_changes", "item_id"},
                                                                                 {"seen_marks", "item_id"},
                                                                                 {"strokes", "board_id"},
                                                                                 {"drawing_states", "board_id"},
                                                                                 {"notes", "board_id"},
                                                                                 {"arrows", "board_id"},
                                                                                 {"comments", "id"},
                                                                                 {"thread_states", "version_id"},
                                                                                 {"media", "id"},
                                                                                 {"tasks", "id"},
                                                                                 {"calendar_records", "id"},
                                                                                 {"projects", "id"},
                                                                                 {"companies", "id"},
                                                                                 {"accounts", "id"}}};

// The item's row and those of the levels above it, one statement for as far as a comment on a version lies below its
// account, each level's kind and parent only; an item lower down goes on a lookup by id a level. A recursive walk made
// SQLite build two temporary tables for each call (its queue and the rows that it had seen), which cost as much as all
// the rest, and a lookup for each level a statement each, of which an opened file's check made four.
constexpr int JOINED_LEVELS = 6;
constexpr std::string_view ITEM_AND_ABOVE =
    "SELECT level0.kind AS kind0, level0.parent_id AS parent0, level0.creator_id, level0.name, "
    "level1.kind AS kind1, level1.parent_id AS parent1, level2.kind AS kind2, level2.parent_id AS parent2, "
    "level3.kind AS kind3, level3.parent_id AS parent3, level4.kind AS kind4, level4.parent_id AS parent4, "
    "level5.kind AS kind5, level5.parent_id AS parent5 FROM items level0 "
    "LEFT JOIN items level1 ON level1.id = level0.parent_id LEFT JOIN items level2 ON level2.id = level1.parent_id "
    "LEFT JOIN items level3 ON level3.id = level2.parent_id LEFT JOIN items level4 ON level4.id = level3.parent_id "
    "LEFT JOIN items level5 ON level5.id = level4.parent_id WHERE level0.id = ?";
constexpr std::array<std::pair<std::string_view, std::string_view>, JOINED_LEVELS> LEVEL_COLUMNS{
    {{"kind0", "parent0"},
     {"kind1", "parent1"},
     {"kind2", "parent2"},
     {"kind3", "parent3"},
     {"kind4", "parent4"},
     {"kind5", "parent5"}}};

void trimRemovedItems(Database& db) {
    db.run("DELETE FROM removed_items WHERE id <= (SELECT id FROM removed_items ORDER BY id DESC LIMIT 1 OFFSET ?)",
           MOST_REMOVED_ITEMS);
}

} // namespace

std::string_view wordOf(Kind kind) {
    return KINDS.at(static_cast<std::size_t>(kind)).word;
}

std::optional<Item> findItem(Database& db, Id id) {
    const std::optional<Row> own = db.row(ITEM_AND_ABOVE, id);
    if (!own)
        return std::nullopt;
    Item item{id, kindOf(*own, "kind0"), own->id("parent0"), own->id("creator_id"), own->text("name")};
    Kind kind = item.kind;
    Id at = id;
    Id parent = item.parent;
    // A bad move may have made a ring, which ends the walk where it comes back to an item already met.
    std::unordered_set<Id> met;
    for (std::size_t level = 1;; ++level) {
        met.insert(at);
        if (const auto field = KINDS.at(static_cast<std::size_t>(kind)).level)
            item.*field = at;
        if (!parent || met.contains(parent))
            break;
        if (level < JOINED_LEVELS) {
            const auto [kindColumn, parentColumn] = LEVEL_COLUMNS.at(level);
            // The joined row of a level that has no item holds NULL for both.
            if (own->isNull(kindColumn))
                break;
            kind = kindOf(*own, kindColumn);
            at = parent;
            parent = own->id(parentColumn);
            continue;
        }
        const std::optional<Row> above = db.row("SELECT kind, parent_id FROM items WHERE id = ?", parent);
        if (!above)
            break;
        at = parent;
        kind = kindOf(*above);
        parent = above->id("parent_id");
    }
    return item;
}

std::vector<std::optional<Item>> findItems(Database& db, const std::vector<Id>& ids) {
    std::string list = "[";
    for (const Id id : ids)
        list += concat(list.size() > 1 ? "," : "", id);
    list += "]";
    // Every item named and every one above them, each once, however many of the named share it.
    const std::vector<Row> rows = db.rows("WITH RECURSIVE line(id) AS (SELECT value FROM json_each(?) UNION "
                                          "SELECT items.parent_id FROM items JOIN line USING (id) "
                                          "WHERE items.parent_id IS NOT NULL) "
                                          "SELECT items.* FROM line JOIN items USING (id)",
                                          list);
    std::unordered_map<Id, const Row*> byId;
    for (const Row& row : rows)
        byId.emplace(row.id(), &row);
    // The places of each item on the lines, each level the highest of its kind as `findItem` has it, worked out once
    // for an item however many of the named lie below it: the levels above an item are its parent's.
    std::unordered_map<Id, Item> placed;
    std::vector<Id> path;
    std::unordered_set<Id> onPath;
    const auto levelsOf = [&](Id id) -> const Item* {
        path.clear();
        onPath.clear();
        const Item* above = nullptr;
        for (auto at = byId.find(id); at != byId.end(); at = byId.find(at->second->id("parent_id"))) {
            if (const auto known = placed.find(at->first); known != placed.end()) {
                above = &known->second;
                break;
            }
            // A ring that a bad move has made has no top to work down from.
            if (!onPath.insert(at->first).second)
                return nullptr;
            path.push_back(at->first);
        }
        for (auto each = path.rbegin(); each != path.rend(); ++each) {
            const Row& row = *byId.at(*each);
            Item item = above ? *above : Item{};
            item.id = *each;
            item.kind = kindOf(row);
            item.parent = row.id("parent_id");
            item.creator = row.id("creator_id");
            if (const auto level = KINDS.at(static_cast<std::size_t>(item.kind)).level; level && !(item.*level))
                item.*level = *each;
            above = &placed.insert_or_assign(*each, std::move(item)).first->second;
        }
        return above;
    };
    std::vector<std::optional<Item>> found;
    found.reserve(ids.size());
    for (const Id id : ids) {
        const auto own = byId.find(id);
        if (own == byId.end()) {
            found.emplace_back();
        } else if (const Item* item = levelsOf(id)) {
            found.emplace_back(*item);
            found.back()->name = own->second->text("name");
        } else {
            found.push_back(findItem(db, id));
        }
    }
    return found;
}

std::optional<Item> findItemBelow(Database& db, Id id, const Item& parent) {
    const std::optional<Row> row = db.row("SELECT kind, parent_id, creator_id, name FROM items WHERE id = ?", id);
    if (!row || row->id("parent_id") != parent.id)
        return std::nullopt;
    Item item = parent;
    item.id = id;
    item.kind = kindOf(*row);
    item.parent = parent.id;
    item.creator = row->id("creator_id");
    item.name = row->text("name");
    if (const auto level = KINDS.at(static_cast<std::size_t>(item.kind)).level; level && !(item.*level))
        item.*level = id;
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
    if (std::optional<Item> item = findItem(db, id))
        removeItems(db, {std::move(*item)});
}

// One walk, and one statement for each table that holds rows of items, for the whole list. The keys that refer to
// items take no action of their own: a cascade ran its program for every row deleted and every table that refers to
// it, which cost a list of 10,000 files more than all the rest.
void removeItems(Database& db, const std::vector<Item>& items) {
    db.run("CREATE TEMP TABLE IF NOT EXISTS removed_now "
           "(id INTEGER PRIMARY KEY, place INTEGER NOT NULL, turn INTEGER NOT NULL, depth INTEGER NOT NULL)");
    db.run("CREATE INDEX IF NOT EXISTS temp.removed_now_by_depth ON removed_now (depth)");
    db.run("DELETE FROM temp.removed_now");
    if (items.empty())
        return;
    std::string list = "[";
    for (const Item& item : items)
        list += concat(list.size() > 1 ? "," : "", "[", item.id, ",", placeThatHeld(item), "]");
    list += "]";
    // Level by level down the families, each item once, with the turn of the nearest of the list at or above it.
    db.run("INSERT INTO temp.removed_now SELECT value ->> 0, value ->> 1, key, 0 FROM json_each(?) WHERE true "
           "ON CONFLICT (id) DO NOTHING",
           list);
    for (int depth = 0;; ++depth) {
        if (db.run("INSERT INTO temp.removed_now SELECT items.id, above.place, above.turn, ?1 + 1 "
                   "FROM temp.removed_now above JOIN items ON items.parent_id = above.id WHERE above.depth = ?1 "
                   "ON CONFLICT (id) DO NOTHING",
                   depth) == 0)
            break;
    }
    // One of the list that lies in the family of an earlier one takes that one's turn and place, and so does all
    // below it: once down from the tops of the families, each item once, since an item has one parent. A ring that a
    // bad move has made has no top, and keeps the turns of its walk.
    if (db.exists("SELECT 1 FROM temp.removed_now named JOIN items USING (id) "
                  "JOIN temp.removed_now above ON above.id = items.parent_id WHERE named.depth = 0"))
        db.run("WITH RECURSIVE down(id, place, turn) AS ("
               "SELECT id, place, turn FROM temp.removed_now JOIN items USING (id) "
               "WHERE parent_id IS NULL OR parent_id NOT IN (SELECT id FROM temp.removed_now) UNION ALL "
               "SELECT below.id, iif(below.depth = 0 AND below.turn < down.turn, below.place, down.place), "
               "iif(below.depth = 0 AND below.turn < down.turn, below.turn, down.turn) "
               "FROM down JOIN items ON items.parent_id = down.id JOIN temp.removed_now below ON below.id = items.id) "
               "UPDATE temp.removed_now SET place = down.place, turn = down.turn FROM down "
               "WHERE removed_now.id = down.id AND removed_now.turn <> down.turn");
    db.run("INSERT OR REPLACE INTO removed_items (id, place_id) SELECT id, place FROM temp.removed_now");
    for (const auto& [table, column] : HOLDERS)
        db.run(concat("DELETE FROM ", table, " WHERE ", column, " IN (SELECT id FROM temp.removed_now)"));
    db.run("DELETE FROM items WHERE id IN (SELECT id FROM temp.removed_now)");
    trimRemovedItems(db);
}

Id removedItemPlace(Database& db, Id id) {
    return db.id("SELECT place_id FROM removed_items WHERE id = ?", id);
}

Id childOf(Database& db, Id parent, Kind kind) {
    return db.id("SELECT id FROM items WHERE parent_id = ? AND kind = ? ORDER BY id LIMIT 1", parent, wordOf(kind));
}

} // namespace qb::service
