/*
 * Builds the nested records of accounts, companies and projects as one viewer sees them. Each
 * level reads its own row, refuses the call if that is gone, and has the level below build its
 * children, down to the tasks of a project. The fields common to all levels come from `item`, and
 * `place` adds the members and the viewer's role. On the way back up, each level takes over the
 * new and changed marks of its children, so one call on an account gathers the whole tree under
 * it.
 */
#include "base/text.h"
#include "service/records/records.h"
#include "service/refusal.h"
#include "service/store/database.h"
#include "service/store/marks.h"
#include "service/system/time.h"

namespace qb::service {

// Turns an empty query result into a refusal, so that callers can read columns without a check. As
// the children are built inside the parent's call, one that is gone by then refuses the whole
// answer.
Row Records::existing(std::optional<Row> row) {
    if (!row)
        throw Refusal::gone();
    return std::move(*row);
}

Value Records::item(const Row& row) const {
    const ItemMarks found = marksOf(_db, _viewer, row.id(), row.id("creator_id"));
    // An item whose creator's name is not found counts as gone, like one without a row; the name
    // is dereferenced below.
    if (!found.creatorName)
        throw Refusal::gone();
    const Marks& marks = found.marks;
    return Value::record({{"itemType", row.text("kind")},
                          {"id", row.id()},
                          {"name", row.text("name")},
                          {"created", utcText(row.integer("created"))},
                          {"creator", *found.creatorName},
                          {"creator_id", row.id("creator_id")},
                          {"is_new", marks.isNew},
                          {"is_changed", marks.isChanged},
                          {"is_new_comments", marks.hasNewComments},
                          {"is_flag", marks.isStarred}});
}

// A viewer without a row in `members` gets a record that lacks `role` and `is_auto_add`, whichever
// of the two ways below builds it.
Value Records::place(const Row& row, Members members) const {
    Value record = item(row);
    if (members == Members::AsRecords && _shared && _shared->members.holds(_db)) {
        // The shared list says nothing of the viewer's own membership, so that is read separately
        // here.
        if (const std::optional<Row> own = _db.row(
                "SELECT role, is_auto_add FROM members WHERE place_id = ? AND user_id = ?", row.id(), _viewer)) {
            record.set("role", wordOf(static_cast<Role>(own->integer("role"))));
            record.set("is_auto_add", own->flag("is_auto_add"));
        }
        record.set("users", sharedMembers(row.id()));
        return record;
    }
    Value users = Value::list();
    // `user_id` is read as `id`, so `member.id()` below is the user's id and not the place's.
    const std::vector<Row> membership = _db.rows("SELECT role AS member_role, is_auto_add, user_id AS id FROM members "
                                                 "WHERE place_id = ? ORDER BY user_id",
                                                 row.id());
    // Most members' records are those that other answers share; the rest are read in one query.
    std::vector<Value> records;
    if (members == Members::AsRecords) {
        std::vector<Id> ids;
        ids.reserve(membership.size());
        for (const Row& member : membership)
            ids.push_back(member.id());
        records = memberRecords(ids);
    }
    // `records[i]` belongs to `membership[i]` because the ids were passed on in this order;
    // leaving a member out of only one of the lists would give users the wrong records. With
    // `Members::AsIds`, `records` stays empty and the bare ids go out.
    for (std::size_t i = 0; i < membership.size(); ++i) {
        const Row& member = membership[i];
        const Id id = member.id();
        if (records.empty())
            users.push(id);
        else if (!records[i].isUndefined())
            users.push(records[i]);
        if (id == _viewer) {
            record.set("role", wordOf(static_cast<Role>(member.integer("member_role"))));
            record.set("is_auto_add", member.flag("is_auto_add"));
        }
    }
    record.set("users", users);
    return record;
}

// A place's members change far less often than it is fetched, so that the list of their records as others see them is
// built once for the calls that read the same state of the place's members and of users' records (`MEMBERS_STATE`).
// Each answer holds a list of its own, with the viewer's own record in his place.
Value Records::sharedMembers(Id place) const {
    // The two low bits are left free, as `MEMBERS_STATE` shifts them off again: place 5 gives key
    // 20, and 20 >> 2 is 5.
    const std::uint64_t key = static_cast<std::uint64_t>(place) << 2;
    const SharedRecords::Stamp& stamp = _shared->members;
    std::optional<Value> shared = stamp.find(_db, key);
    if (!shared) {
        // Built for viewer 0 and not for `_viewer`, whose record would carry his own settings into
        // a list that other viewers get.
        const Records anybody(_db, _site, 0, _shared);
        shared = Value::list();
        for (Value& member :
             anybody.memberRecords(_db.ids("SELECT user_id FROM members WHERE place_id = ? ORDER BY user_id", place)))
            if (!member.isUndefined())
                shared->push(std::move(member));
        stamp.keep(_db, key, *shared);
    }
    Value users = Value::list();
    for (const Value& member : shared->items()) {
        const Id id = member["id"].toId();
        if (id == _viewer)
            users.push(user(id));
        else
            users.push(_sharedHeld.insert(id).second ? member : member.clone());
    }
    return users;
}

// The join keeps only children where the viewer has a membership row of his own; being a member of
// the parent is not enough.
std::vector<Id> Records::visibleChildren(Id place, std::string_view kind) const {
    return _db.ids("SELECT id FROM items JOIN members ON place_id = id "
                   "WHERE parent_id = ? AND kind = ? AND user_id = ? ORDER BY id",
                   place, kind, _viewer);
}

// Only ever sets a mark and never clears one, so a parent that is changed itself stays so when no
// child is. Needs finished children: a changed task marks its project, which must be done before
// the company looks at it. New comments and stars are not passed up.
void Records::inheritMarks(Value& record, const Value& children) {
    for (const char* mark : {"is_new", "is_changed"}) {
        if (std::ranges::any_of(children.items(), [&](const Value& child) { return child[mark].truthy(); }))
            record.set(mark, true);
    }
}

Value Records::accounts() const {
    Value list = Value::list();
    for (const Id id : _db.ids("SELECT id FROM members JOIN accounts ON id = place_id WHERE user_id = ?", _viewer))
        list.push(account(id, Members::AsIds));
    return list;
}

Value Records::account(Id id, Members members) const {
    const Row row = existing(_db.row("SELECT * FROM items JOIN accounts USING (id) WHERE id = ?", id));
    Value companies = Value::list();
    for (const Id child : visibleChildren(id, "company"))
        companies.push(company(child, members));

    // `members` applies to the whole tree: `accounts` asks for ids, and so gets them at every
    // level.
    Value record = place(row, members);
    record.set("companies", companies);
    record.set("groups", groups(id));
    record.set("accountlogo", row.isNull("logo") ? Value(nullptr) : Value(row.text("logo")));
    record.set("is_https", row.flag("is_https"));
    record.set("timezone", row.text("timezone"));
    record.set("offset", zoneOffset(row.text("timezone")));
    record.set("dateFormat", row.integer("date_format"));
    inheritMarks(record, companies);
    return record;
}

Value Records::company(Id id, Members members, Comments comments) const {
    const Row row = existing(_db.row("SELECT * FROM items JOIN companies USING (id) WHERE id = ?", id));
    Value projects = Value::list();
    for (const Id child : visibleChildren(id, "project"))
        projects.push(project(child, members, comments));

    Value record = place(row, members);
    record.set("projects", projects);
    record.set("account_id", row.id("parent_id"));
    // Clients get the names by position: company, project, task.
    record.set("levels", Value::list({row.text("company_level"), row.text("project_level"), row.text("task_level")}));
    record.set("isFile", row.flag("is_file"));
    record.set("isCalendar", row.flag("is_calendar"));
    inheritMarks(record, projects);
    return record;
}

Value Records::project(Id id, Members members, Comments comments) const {
    const Row row = existing(_db.row("SELECT * FROM items JOIN projects USING (id) WHERE id = ?", id));
    Value record = place(row, members);
    // Reads back the word that `place` has just set, which saves a second query for the role;
    // `place` must therefore come before the tasks.
    const Role role = roleNamed(record["role"].text());
    Value tasks = Value::list();
    // Tasks are not filtered by membership, unlike companies and projects: all of them come, with
    // the viewer's role in the project. Names that differ only in ASCII case compare equal, and
    // `id` then keeps their order stable.
    for (const Row& child : _db.rows("SELECT * FROM items JOIN tasks USING (id) WHERE parent_id = ? "
                                     "ORDER BY name COLLATE NOCASE, id",
                                     id))
        tasks.push(task(child, role, comments));

    record.set("tasks", tasks);
    record.set("folder_type", row.text("folder_type"));
    record.set("isFile", row.flag("is_file"));
    record.set("isCalendar", row.flag("is_calendar"));
    inheritMarks(record, tasks);
    return record;
}

} // namespace qb::service
