#include "service/store/board_changes.h"

#include "service/store/database.h"

namespace qb::service {

// Two statements rather than one that returns the row: SQLite gathers what a statement returns in a table of its own,
// which it opens, fills and frees at every run, and that was most of a stroke's write.
Id nextBoardChange(Database& db) {
    db.run("UPDATE blackboard_changes SET last = last + 1");
    return lastBoardChange(db);
}

Id lastBoardChange(Database& db) {
    return db.id("SELECT last FROM blackboard_changes");
}

} // namespace qb::service
