#include "service/store/board_changes.h"

#include "service/store/database.h"

namespace qb::service {

Id nextBoardChange(Database& db) {
    return db.id("UPDATE blackboard_changes SET last = last + 1 RETURNING last");
}

Id lastBoardChange(Database& db) {
    return db.id("SELECT last FROM blackboard_changes");
}

} // namespace qb::service
