#include "service/store/marks.h"

#include "service/store/database.h"

namespace qb::service {

Marks marksOf(Database& db, Id user, Id item) {
    const std::optional<Row> row = db.row("SELECT * FROM marks WHERE item_id = ? AND user_id = ?", item, user);
    if (!row)
        return {};
    return {row->flag("is_new"), row->flag("is_changed"), row->flag("is_new_comments"), row->flag("is_flag")};
}

void markUnseen(Database& db, const std::vector<Id>& users, Id item, Unseen what) {
    for (const Id user : users) {
        db.run("INSERT INTO marks (item_id, user_id, is_new, is_changed, is_new_comments) VALUES (?1, ?2, ?3, ?4, ?5) "
               "ON CONFLICT DO UPDATE SET is_new = is_new OR ?3, is_changed = is_changed OR ?4, "
               "is_new_comments = is_new_comments OR ?5",
               item, user, what == Unseen::New, what != Unseen::New, what == Unseen::NewComments);
    }
}

void markSeen(Database& db, Id user, Id item) {
    db.run("UPDATE marks SET is_new = 0, is_changed = 0 WHERE item_id = ? AND user_id = ?", item, user);
}

void markCommentsSeen(Database& db, Id user, Id item) {
    db.run("UPDATE marks SET is_new_comments = 0 WHERE item_id = ? AND user_id = ?", item, user);
}

void setStar(Database& db, Id user, Id item, bool starred) {
    db.run("INSERT INTO marks (item_id, user_id, is_flag) VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET is_flag = ?3",
           item, user, starred);
}

} // namespace qb::service
