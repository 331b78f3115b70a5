#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"
#include "service/store/calendar_records.h"

#include <unordered_map>
#include <unordered_set>

// Clients tell each other of their calendar changes with the relay "calendarTask". The relay carries what the service
// has stored, never what the sender claims, and only from those who may edit a record to those who may see it.
namespace qb::service {
namespace {

struct ParentKind {
    std::string_view word;
    Kind kind;
};

constexpr std::array<ParentKind, 5> PARENT_KINDS{{{"account", Kind::Account},
                                                  {"company", Kind::Company},
                                                  {"project", Kind::Project},
                                                  {"task", Kind::Task},
                                                  {"calendarTask", Kind::CalendarRecord}}};

Kind parentKind(const Value& record) {
    const std::string word = record["parentType"].text();
    const auto found = std::ranges::find(PARENT_KINDS, word, &ParentKind::word);
    if (found == PARENT_KINDS.end())
        throw Refusal::invalid("A calendar record needs a place.");
    return found->kind;
}

Item requireParent(const Call& call, const Value& record) {
    return call.require(Right::EditCalendar, parentKind(record), record["parentId"].toId());
}

Item requireRecord(const Call& call, Id id) {
    return call.require(Right::EditCalendar, Kind::CalendarRecord, id);
}

// The parents are found in one walk up from all of them, and each record made is placed from its parent for those
// after it, so that a list that names a line of records from its top down, or makes one, each below the one before,
// costs what its items do, not each of them the depth of the line.
Value addTasks(Call& call) {
    const auto& records = call[0].items();
    std::vector<Id> parents;
    parents.reserve(records.size());
    for (const Value& record : records)
        parents.push_back(record.isRecord() ? record["parentId"].toId() : 0);
    Access::Named named(call.access, call.user(), parents);
    Value added = Value::list();
    for (std::size_t each = 0; each < records.size(); ++each) {
        const Value& record = records[each];
        if (!record.isRecord())
            throw Refusal::invalid("A calendar record is a record.");
        const Item parent = named.require(each, Right::EditCalendar, parentKind(record));
        const Id id = createCalendarRecord(call.db, parent.id, call.user(), record);
        named.made(id, parent);
        added.push(calendarRecord(call.db, id));
    }
    return added;
}

bool movesParent(const Value& fields, const Value& stored) {
    const bool typeChanges =
        !fields["parentType"].isUndefined() && fields["parentType"].text() != stored["parentType"].text();
    const bool idChanges = !fields["parentId"].isUndefined() && fields["parentId"].toId() != stored["parentId"].toId();
    return typeChanges || idChanges;
}

// Whether `item` is `ancestor` or lies anywhere below it.
bool liesWithin(const Call& call, Id item, Id ancestor) {
    return call.db.exists("WITH RECURSIVE line AS (SELECT id, parent_id FROM items WHERE id = ? UNION "
                          "SELECT items.id, items.parent_id FROM items JOIN line ON items.id = line.parent_id) "
                          "SELECT 1 FROM line WHERE id = ?",
                          item, ancestor);
}

// A record moved below itself would make a ring that reaches no place, and nobody could see it again.
void moveRecord(Call& call, Id id, const Value& fields, const Value& stored) {
    Value parent = Value::record({{"parentType", stored["parentType"]}, {"parentId", stored["parentId"]}});
    for (const char* key : {"parentType", "parentId"})
        if (!fields[key].isUndefined())
            parent.set(key, fields[key]);
    const Item target = requireParent(call, parent);
    if (liesWithin(call, target.id, id))
        throw Refusal::invalid("A calendar record cannot lie in itself.");
    call.db.run("UPDATE items SET parent_id = ? WHERE id = ?", target.id, id);
}

Value changeTask(Call& call) {
    const Item record = requireRecord(call, call.id(0));
    const Value& fields = call[1];
    if (!fields.isRecord())
        throw Refusal::invalid("The changes are a record.");
    const Value stored = calendarRecord(call.db, record.id);
    if (movesParent(fields, stored))
        moveRecord(call, record.id, fields, stored);
    mergeCalendarRecord(call.db, record.id, fields);
    return calendarRecord(call.db, record.id);
}

// The list may name a record twice, or one that went with its parent a moment ago.
Value removeTasks(Call& call) {
    std::vector<Id> ids;
    std::unordered_set<Id> seen;
    for (const Value& id : call[0].items())
        if (seen.insert(id.toId()).second)
            ids.push_back(id.toId());
    removeCalendarRecords(call.db,
                          call.requireEach(Right::EditCalendar, Kind::CalendarRecord, ids, Access::Missing::PassedOver),
                          call.session.id);
    return true;
}

// The client sends every row of a gantt when one moves: a record is written once, at its last index, and only when
// that index changes, so that the work is bounded by the records that exist and by the rows that moved.
Value setIndexArr(Call& call) {
    std::unordered_map<Id, int> indexes;
    std::vector<Id> order;
    for (const Value& row : call[0].items()) {
        const auto [found, first] = indexes.insert_or_assign(row["id"].toId(), row["index"].toInt());
        if (first)
            order.push_back(found->first);
    }
    for (const Item& record : call.requireEach(Right::EditCalendar, Kind::CalendarRecord, order))
        mergeCalendarRecord(call.db, record.id, Value::record({{"ganttListIndex", indexes.at(record.id)}}));
    return true;
}

void addCalendarRecords(Call& call, Value& data) {
    Value records = Value::list();
    for (const Id id : calendarRecordIdsSeenBy(call.db, call.user())) {
        Value record = calendarRecord(call.db, id);
        call.records().addAnnotations(record, id);
        records.push(record);
    }
    data.set("calendar", records);
}

bool passes(const Call& call, Id recipient, Id id) {
    return call.access.may(call.user(), Right::EditCalendar, id) && call.access.may(recipient, Right::See, id);
}

Value storedFor(Call& call, Id recipient, const Value& record) {
    const Id id = record["id"].toId();
    return passes(call, recipient, id) ? calendarRecord(call.db, id) : Value();
}

// The records of a notice are found in one walk up from all of them, and the roles looked up once for each place, so
// that a notice which names every record of a deep line costs what its records do, not each the depth of the line.
Value relayedAdd(Call& call, Id recipient, const Value& records) {
    std::vector<Id> ids;
    for (const Value& record : records.items())
        ids.push_back(record["id"].toId());
    std::unordered_map<Id, bool> passesIn;
    Value passed = Value::list();
    for (const std::optional<Item>& item : findItems(call.db, ids)) {
        if (!item)
            continue;
        const auto [known, isNew] = passesIn.try_emplace(item->place());
        if (isNew)
            known->second = allows(call.access.roleOf(call.user(), *item), Right::EditCalendar) &&
                            allows(call.access.roleOf(recipient, *item), Right::See);
        if (Value stored = known->second ? calendarRecord(call.db, item->id) : Value(); !stored.isUndefined())
            passed.push(stored);
    }
    return passed.size() ? passed : Value();
}

// Only the session that removed the records relays their removal: another editor of the place who relays it again
// would have its recipients drop the records once more for each relay.
Value relayedRemove(Call& call, Id recipient, const Value& ids) {
    Value passed = Value::list();
    for (const Value& id : ids.items()) {
        const Id place =
            findItem(call.db, id.toId()) ? 0 : removedCalendarRecordPlace(call.db, id.toId(), call.session.id);
        if (place && passes(call, recipient, place))
            passed.push(id.toId());
    }
    return passed.size() ? passed : Value();
}

Value calendarTaskRelay(Call& call, const Value& notice, Id recipient) {
    const std::string action = notice["action"].text();
    Value data;
    if (action == "add")
        data = relayedAdd(call, recipient, notice["data"]);
    else if (action == "change")
        data = storedFor(call, recipient, notice["data"]);
    else if (action == "remove")
        data = relayedRemove(call, recipient, notice["data"]);
    return data.isUndefined() ? Value() : Value::record({{"action", action}, {"data", data}});
}

} // namespace

void addCalendarHandlers(Api& api) {
    api.method("Service_Calendar.addTasks", addTasks);
    api.method("Service_Calendar.changeTask", changeTask);
    api.method("Service_Calendar.removeTasks", removeTasks);
    api.method("Service_Calendar.setIndexArr", setIndexArr);
    api.startupSection(addCalendarRecords);
    api.relay("calendarTask", calendarTaskRelay);
}

} // namespace qb::service
