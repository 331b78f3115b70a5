/*
 * Turns rows of the users, groups and memberships into the records that answers hold, as the
 * viewer of the call may see them. Every user's record is built from its row by one method; the
 * others decide whether that is needed. A single user is looked for first among those this object
 * has met (`_users`), then among the records that calls share, and only then in the store.
 * `_sharedHeld` holds the ids whose shared record has been handed out here, so that a further
 * request for one gets a clone. Records for an account add role, group and visible places to such
 * a clone.
 */
#include "base/text.h"
#include "service/records/records.h"
#include "service/site.h"
#include "service/store/database.h"
#include "service/system/time.h"

#include <array>

namespace qb::service {
namespace {

Value textOrNull(const Row& row, std::string_view column) {
    return row.isNull(column) ? Value(nullptr) : Value(row.text(column));
}

Value groupRecord(const Row& row) {
    return Value::record({{"id", row.id()}, {"name", row.text("name")}, {"is_main", row.flag("is_main")}});
}

Value accessEntry(const Row& row) {
    return Value::record(
        {{"id", row.id()}, {"name", row.text("name")}, {"role", wordOf(static_cast<Role>(row.integer("role")))}});
}

} // namespace

// A store that is offered counts as set while the user has linked it, even once the grant has lapsed: the store
// then sends him to the grant page again.
void Records::addCloudLinks(Value& record) const {
    // Without a folder configured for the store the answer is false and no query runs. The link
    // looked for is the viewer's, so this fits only his own record.
    const auto linked = [&](const std::string& folder, const char* store) {
        return !folder.empty() &&
               _db.exists("SELECT 1 FROM cloud_links WHERE user_id = ? AND store = ?", _viewer, store);
    };
    record.set("is_dropbox_set", linked(_site.dropboxFolder, "dropbox"));
    record.set("is_box_set", linked(_site.boxFolder, "box"));
    record.set("dropboxGrantUrl", "/dropbox/grant");
    record.set("boxGrantUrl", "/box/grant");
}

// Records of the same user are copies, since a client converts in place and must not meet one record twice.
Value Records::user(Id id) const {
    // The clone also lets `accountUser` set fields on its result: set on the known record, one
    // account's role would show wherever that record is held.
    return knownUser(id).clone();
}

const Value& Records::knownUser(Id id) const {
    if (const auto known = _users.find(id); known != _users.end())
        return known->second;
    if (std::optional<Value> shared = sharedUser(id))
        return _users.emplace(id, std::move(*shared)).first->second;
    return _users
        .emplace(id, sharedUser(existing(_db.row(concat("SELECT ", USER_COLUMNS, " FROM users WHERE id = ?"), id))))
        .first->second;
}

// The viewer's own record holds his settings, which nobody else's does, so it is never shared.
std::optional<Value> Records::sharedUser(Id id) const {
    if (!_shared || id == _viewer)
        return std::nullopt;
    // The id is marked as held only when a record was found. On a miss it stays unmarked, and the
    // overload that takes a row marks it once it has offered the new record for keeping.
    std::optional<Value> record = _shared->users.find(_db, id);
    if (record && !_sharedHeld.insert(id).second)
        return record->clone();
    return record;
}

Value Records::sharedUser(const Row& row) const {
    Value record = user(row);
    // After an uncommitted change to the users' tables in this call, the record is neither offered
    // nor marked: it belongs to this answer alone.
    if (_shared && row.id() != _viewer && _shared->users.holds(_db)) {
        _shared->users.keep(_db, row.id(), record);
        if (!_sharedHeld.insert(row.id()).second)
            return record.clone();
    }
    return record;
}

// Looked up together, so that 500 members take the shared records' lock once.
std::vector<Value> Records::memberRecords(const std::vector<Id>& ids) const {
    std::vector<Value> records(ids.size());
    if (_shared)
        records = _shared->users.findEach(_db, std::vector<std::uint64_t>(ids.begin(), ids.end()));
    std::vector<Id> missing;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The viewer's place is emptied so that he is among the missing and his record is built
        // from the row, with his settings.
        if (ids[i] == _viewer)
            records[i] = Value();
        if (records[i].isUndefined())
            missing.push_back(ids[i]);
        else if (!_sharedHeld.insert(ids[i]).second)
            records[i] = records[i].clone();
    }
    if (missing.empty())
        return records;
    std::unordered_map<Id, Value> read;
    // The ids travel as one JSON array, such as [3,8], in a single parameter, so the statement's
    // text is the same for any number of them.
    for (const Row& row :
         _db.rows(concat("SELECT ", USER_COLUMNS, " FROM users WHERE id IN (SELECT value FROM json_each(?))"),
                  concat("[", join(missing, ","), "]")))
        read.emplace(row.id(), sharedUser(row));
    // The query sets no order, so the records are matched by id. An id without a row leaves its
    // place undefined, and the result stays parallel to `ids`.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (const auto found = read.find(ids[i]); records[i].isUndefined() && found != read.end())
            records[i] = found->second;
    }
    return records;
}

// Unlike `memberRecords`, this leaves out ids without a row: for 4, 9 and 6 with no user 9, the
// list holds the records of 4 and 6, in that order. It neither looks among the shared records nor
// adds to them.
Value Records::users(const std::vector<Id>& ids) const {
    std::unordered_map<Id, Value> byId;
    for (const Row& row :
         _db.rows(concat("SELECT ", USER_COLUMNS, " FROM users WHERE id IN (SELECT value FROM json_each(?))"),
                  concat("[", join(ids, ","), "]")))
        byId.emplace(row.id(), user(row));
    Value list = Value::list();
    for (const Id id : ids) {
        if (const auto found = byId.find(id); found != byId.end())
            list.push(found->second);
    }
    return list;
}

// Every member's record of a fetched project or a start-up record is built so, its fields' room taken once.
Value Records::user(const Row& row) const {
    constexpr std::array TEXTS{"name", "first_name", "last_name", "email", "phone_mobile", "phone_work", "phone_home"};
    constexpr std::array OWN_TEXTS{"display_media_type", "email_notifications_type", "start_directory"};
    // The 6 are the fields set one by one before the loop, which with 7 texts makes 13. The
    // viewer's own add 3 texts and the 4 of `addCloudLinks`, 20 in all. A field added below
    // belongs in these counts.
    constexpr std::size_t FIELDS = 6 + TEXTS.size();
    constexpr std::size_t OWN_FIELDS = OWN_TEXTS.size() + 4;
    const Id id = row.id();
    Value record;
    record.reserveFields(id == _viewer ? FIELDS + OWN_FIELDS : FIELDS);
    record.set("itemType", "user");
    record.set("id", id);
    record.set("type", row.flag("is_invited") ? "invite" : "user");
    record.set("color", row.integer("color"));
    record.set("created", utcText(row.integer("created")));
    record.set("userpic", textOrNull(row, "userpic"));
    for (const char* key : TEXTS)
        record.set(key, row.text(key));
    if (id == _viewer) {
        for (const char* key : OWN_TEXTS)
            record.set(key, row.text(key));
        addCloudLinks(record);
    }
    return record;
}

Value Records::accountUser(Id id, Id account) const {
    // The row's `id` is the group's, from `user_groups.*`, which is what `groupRecord` reads; the
    // role is that of the membership.
    const Row row = existing(_db.row("SELECT role, user_groups.* FROM members JOIN user_groups ON id = group_id "
                                     "WHERE place_id = ? AND user_id = ?",
                                     account, id));
    Value record = user(id);
    record.set("role", wordOf(static_cast<Role>(row.integer("role"))));
    record.set("group", groupRecord(row));
    record.set("companies", accessList(id, account));
    return record;
}

Value Records::groups(Id account) const {
    Value list = Value::list();
    for (const Row& row : _db.rows("SELECT * FROM user_groups WHERE account_id = ? ORDER BY id", account))
        list.push(groupRecord(row));
    return list;
}

// Names of places are not given away: only those appear that the viewer sees too.
Value Records::accessList(Id user, Id account) const {
    // The join on `his` supplies the role that is shown, while the one on `own` only drops places
    // where the viewer is no member.
    const auto sharedPlacesIn = [&](Id parent) {
        return _db.rows("SELECT id, name, his.role, his.is_auto_add FROM items "
                        "JOIN members his ON his.place_id = id AND his.user_id = ? "
                        "JOIN members own ON own.place_id = id AND own.user_id = ? WHERE parent_id = ? ORDER BY id",
                        user, _viewer, parent);
    };
    Value list = Value::list();
    for (const Row& company : sharedPlacesIn(account)) {
        Value projects = Value::list();
        // Projects are looked up only beneath companies that both belong to, so a shared project
        // in a company that the viewer is not in does not appear. Each company costs one more
        // query: three of them make four in all.
        for (const Row& project : sharedPlacesIn(company.id()))
            projects.push(accessEntry(project));
        Value entry = accessEntry(company);
        entry.set("is_auto_add", company.flag("is_auto_add"));
        entry.set("projects", projects);
        list.push(entry);
    }
    return list;
}

} // namespace qb::service
