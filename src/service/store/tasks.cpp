#include "service/store/tasks.h"

#include "service/store/database.h"
#include "service/store/items.h"

namespace qb::service {

CreatedTask createTask(Database& db, Id project, Id creator, const std::string& name, const std::string& description) {
    const Id task = createItem(db, Kind::Task, project, name, creator);
    db.run("INSERT INTO tasks (id, description) VALUES (?, ?)", task, description);
    addResponder(db, task, creator);
    return {task, createItem(db, Kind::Version, task, name, creator)};
}

void setUploadStatus(Database& db, Id task, UploadStatus status, int progress) {
    db.run("UPDATE tasks SET upload_status = ?, progress = ? WHERE id = ?", status, progress, task);
}

bool isUploadPending(Database& db, Id task) {
    return db.exists("SELECT 1 FROM tasks WHERE id = ? AND upload_status", task);
}

bool addResponder(Database& db, Id task, Id user) {
    return db.run("INSERT OR IGNORE INTO responders VALUES (?, ?)", task, user) > 0;
}

// A comment names the version that its thread is on: a reply that of the comment that it answers.
Id createComment(Database& db, Id parent, Id creator, const std::string& text, int frame) {
    const Id comment = createItem(db, Kind::Comment, parent, text, creator);
    db.run("INSERT INTO comments (id, frame_number, version_id) "
           "VALUES (?1, ?2, CASE WHEN EXISTS (SELECT 1 FROM comments WHERE id = ?3) "
           "THEN (SELECT version_id FROM comments WHERE id = ?3) ELSE ?3 END)",
           comment, frame, parent);
    return comment;
}

// UNION rather than UNION ALL, so that the walk ends even in a store whose comments answer each other in a ring.
int commentDepth(Database& db, Id comment) {
    return static_cast<int>(db.id("WITH RECURSIVE above(id) AS (SELECT ? UNION SELECT items.parent_id FROM items "
                                  "JOIN above USING (id) WHERE items.kind = 'comment') SELECT count(*) - 1 FROM above",
                                  comment));
}

} // namespace qb::service
