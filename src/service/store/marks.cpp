#include "service/store/marks.h"

#include "service/store/database.h"

namespace qb::service {
namespace {

// The kinds of change, as `item_changes` numbers them.
enum What { NEW = 0, CHANGED = 1, COMMENTS = 2 };

Id nextChange(Database& db) {
    db.run("UPDATE item_change_count SET last = last + 1");
    return db.id("SELECT last FROM item_change_count");
}

void recordChange(Database& db, Id item, What what, Id change, Id by) {
    // The right-hand sides read the row as it was, so the one that is replaced becomes the latest by another.
    db.run("INSERT INTO item_changes VALUES (?1, ?2, ?3, ?4, 0) ON CONFLICT DO UPDATE SET "
           "before_last = CASE WHEN last_by = excluded.last_by THEN before_last ELSE last END, "
           "last = excluded.last, last_by = excluded.last_by",
           item, static_cast<int>(what), change, by);
}

} // namespace

// A change counts when it is the latest that somebody else made and came after both the user's seen mark and his
// joining the place whose members see the item; nothing counts for one who is no member. One statement, with the name
// of the item's creator, which every record of an item shows beside its marks: a row for each change that counts, or
// one without a change. The kinds of a place are named one by one: a list of three (`kind IN (...)`) has SQLite build
// a table of them at every run, which cost more than the rest of the statement.
ItemMarks marksOf(Database& db, Id user, Id item, Id creator) {
    const std::vector<Row> rows = db.rows(
        "SELECT creator.name AS creator, seen.is_flag, changes.what FROM (SELECT 1) "
        "LEFT JOIN users creator ON creator.id = ?3 "
        "LEFT JOIN seen_marks seen ON seen.item_id = ?1 AND seen.user_id = ?2 "
        "LEFT JOIN item_changes changes ON changes.item_id = ?1 AND "
        "CASE WHEN changes.last_by = ?2 THEN changes.before_last ELSE changes.last END > "
        "max(CASE changes.what WHEN 0 THEN coalesce(seen.seen_new, 0) WHEN 1 THEN coalesce(seen.seen_changed, 0) "
        "ELSE coalesce(seen.seen_comments, 0) END, coalesce((SELECT since FROM members WHERE user_id = ?2 AND "
        "place_id = (SELECT CASE kind WHEN 'account' THEN id WHEN 'company' THEN id WHEN 'project' THEN id "
        "ELSE parent_id END FROM items WHERE id = ?1)), (SELECT last FROM item_change_count)))",
        item, user, orNull(creator));
    const Row& first = rows.front();
    ItemMarks found;
    if (!first.isNull("creator"))
        found.creatorName = first.text("creator");
    Marks& marks = found.marks;
    marks.isStarred = first.flag("is_flag");
    for (const Row& row : rows) {
        if (row.isNull("what"))
            continue;
        const std::int64_t what = row.integer("what");
        (what == NEW ? marks.isNew : what == CHANGED ? marks.isChanged : marks.hasNewComments) = true;
    }
    return found;
}

Marks marksOf(Database& db, Id user, Id item) {
    return marksOf(db, user, item, 0).marks;
}

void markUnseen(Database& db, Id by, Id item, Unseen what) {
    const Id change = nextChange(db);
    recordChange(db, item, what == Unseen::New ? NEW : CHANGED, change, by);
    if (what == Unseen::NewComments)
        recordChange(db, item, COMMENTS, change, by);
}

void markMovedIn(Database& db, Id item, Id from, Id to) {
    db.run("INSERT INTO seen_marks (item_id, user_id, seen_new, seen_changed, seen_comments) "
           "SELECT ?1, user_id, last, last, last FROM members, item_change_count WHERE place_id = ?3 "
           "AND user_id NOT IN (SELECT user_id FROM members WHERE place_id = ?2) ON CONFLICT DO UPDATE SET "
           "seen_new = excluded.seen_new, seen_changed = excluded.seen_changed, seen_comments = excluded.seen_comments",
           item, from, to);
}

void markSeen(Database& db, Id user, Id item) {
    db.run("INSERT INTO seen_marks (item_id, user_id, seen_new, seen_changed) "
           "SELECT ?1, ?2, last, last FROM item_change_count WHERE true "
           "ON CONFLICT DO UPDATE SET seen_new = excluded.seen_new, seen_changed = excluded.seen_changed",
           item, user);
}

void markCommentsSeen(Database& db, Id user, Id item) {
    db.run("INSERT INTO seen_marks (item_id, user_id, seen_comments) SELECT ?1, ?2, last FROM item_change_count "
           "WHERE true ON CONFLICT DO UPDATE SET seen_comments = excluded.seen_comments",
           item, user);
}

void setStar(Database& db, Id user, Id item, bool starred) {
    db.run("INSERT INTO seen_marks (item_id, user_id, is_flag) VALUES (?1, ?2, ?3) "
           "ON CONFLICT DO UPDATE SET is_flag = ?3",
           item, user, starred);
}

} // namespace qb::service
