#include "service/store/calendar_records.h"

#include "base/digest.h"
#include "base/text.h"
#include "service/refusal.h"
#include "service/store/database.h"
#include "service/store/role.h"
#include "wire/amf3.h"
#include "wire/bytes.h"

#include <algorithm>
#include <array>

namespace qb::service {
namespace {

constexpr std::array<std::string_view, 5> RESERVED{"id", "userId", "drawings", "arrows", "notes"};
// Far beyond what the clients write (some thirty fields, a title and a description), and small enough that nobody
// can fill the store or every member's start-up record with one.
constexpr std::size_t MOST_FIELDS = 100;
constexpr std::size_t LONGEST_FIELD_NAME = 64;
/// Above the longest name of a place: a bar is saved before its project is made, and a name too long is for the
/// project to refuse, with its own message, after which the client removes the bar again.
constexpr std::size_t LONGEST_TITLE = 1024;
constexpr std::size_t LARGEST_RECORD = 64 << 10;

/// Refuses a record beyond the limits.
std::string encode(const Value& fields) {
    const bool fits = fields.fields().size() <= MOST_FIELDS &&
                      std::ranges::all_of(fields.fields(),
                                          [](const auto& field) { return field.first.size() <= LONGEST_FIELD_NAME; }) &&
                      characterCount(fields["title"].text()) <= LONGEST_TITLE;
    const Bytes bytes = encodeAmf3(fields);
    if (!fits || bytes.size() > LARGEST_RECORD)
        throw Refusal::invalid("The calendar entry is too large.");
    return toBase64(asText(bytes));
}

Value decode(const std::string& text) {
    const std::string bytes = fromBase64(text);
    return decodeAmf3(asBytes(bytes));
}

/// Fields that are missing on a new record read as they would on an automatically made one.
void fillDefaults(Value& fields) {
    if (fields["showInOther"].isNothing())
        fields.set("showInOther", "0");
    if (fields["ganttListIndex"].isNothing())
        fields.set("ganttListIndex", -1);
}

Value withoutReserved(const Value& fields) {
    Value kept = Value::record();
    for (const auto& [key, value] : fields.fields())
        if (!isReservedCalendarField(key) && !value.isUndefined())
            kept.set(key, value.clone());
    return kept;
}

std::string titleOf(const Value& fields) {
    return fields["title"].text();
}

} // namespace

bool isReservedCalendarField(std::string_view key) {
    return std::ranges::find(RESERVED, key) != RESERVED.end();
}

Id createCalendarRecord(Database& db, Id parent, Id creator, const Value& fields) {
    Value kept = withoutReserved(fields);
    fillDefaults(kept);
    const Id id = createItem(db, Kind::CalendarRecord, parent, titleOf(kept), creator);
    db.run("INSERT INTO calendar_records (id, fields) VALUES (?, ?)", id, encode(kept));
    return id;
}

Value calendarRecord(Database& db, Id id) {
    const std::optional<Row> row = db.row(
        "SELECT calendar_records.fields, items.creator_id FROM calendar_records JOIN items USING (id) WHERE id = ?",
        id);
    if (!row)
        return {};
    Value stored = decode(row->text("fields"));
    Value record = Value::record({{"id", id}, {"userId", row->id("creator_id")}});
    for (const auto& [key, value] : stored.fields())
        record.set(key, value);
    return record;
}

void mergeCalendarRecord(Database& db, Id id, const Value& fields) {
    const std::optional<Row> row = db.row("SELECT fields FROM calendar_records WHERE id = ?", id);
    if (!row)
        return;
    Value stored = decode(row->text("fields"));
    const Value changes = withoutReserved(fields);
    // A client sends fields that it did not change, such as the index of every row of a gantt when one moves.
    if (std::ranges::all_of(changes.fields(), [&](const auto& change) {
            return stored.has(change.first) && stored[change.first] == change.second;
        }))
        return;
    for (const auto& [key, value] : changes.fields())
        stored.set(key, value);
    db.run("UPDATE calendar_records SET fields = ? WHERE id = ?", encode(stored), id);
    renameItem(db, id, titleOf(stored));
}

std::vector<Id> calendarRecordIdsSeenBy(Database& db, Id user) {
    // Each member's place is the root of a walk that stops at the places below it: what lies there is theirs to show.
    return db.ids("WITH RECURSIVE below(id) AS (SELECT place_id FROM members WHERE user_id = ?1 AND role >= ?2 UNION "
                  "SELECT items.id FROM items JOIN below ON items.parent_id = below.id "
                  "WHERE items.kind NOT IN ('account', 'company', 'project')) "
                  "SELECT id FROM below JOIN calendar_records USING (id) ORDER BY id",
                  user, Role::Viewer);
}

void removeCalendarRecords(Database& db, const std::vector<Item>& records, Id session) {
    removeItems(db, records);
    db.run(concat("INSERT OR REPLACE INTO calendar_removals (id, place_id, session_id) SELECT id, place, ? FROM ",
                  REMOVED_NOW),
           session);
}

Id removedCalendarRecordPlace(Database& db, Id id, Id session) {
    return db.id("SELECT place_id FROM calendar_removals WHERE id = ? AND session_id = ?", id, session);
}

} // namespace qb::service
