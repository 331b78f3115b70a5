/*
 * Names a conversation's board, tells its last stroke, and copies strokes from several boards onto
 * another. `carryStrokes` takes only ids above a source's `after`; `lastStroke` gives 0 for an
 * empty board, below which nothing lies.
 */
#include "service/store/conference_boards.h"

#include "base/text.h"
#include "service/store/board_changes.h"
#include "service/store/database.h"

#include <algorithm>
#include <set>
#include <utility>

namespace qb::service {

std::string conversationBoard(Id conversation) {
    return concat("conference:", conversation);
}

Id lastStroke(Database& db, const std::string& board) {
    return db.id("SELECT COALESCE(MAX(id), 0) FROM blackboard_strokes WHERE board = ?", board);
}

void carryStrokes(Database& db, const std::vector<StrokesAfter>& from, const std::string& to) {
    struct Stroke {
        Id id;
        Id creator;
        std::string text;
    };
    std::vector<Stroke> strokes;
    for (const StrokesAfter& source : from) {
        if (source.board == to)
            continue;
        for (const Row& row : db.rows("SELECT id, creator_id, text FROM blackboard_strokes WHERE board = ? AND id > ?",
                                      source.board, source.after))
            strokes.push_back({row.id("id"), row.id("creator_id"), row.text("text")});
    }
    // All boards share one table and its ids, so sorting by id merges the sources into the order
    // in which their strokes were stored.
    std::ranges::sort(strokes, {}, &Stroke::id);
    std::set<std::pair<Id, std::string>> held;
    for (const Row& row : db.rows("SELECT creator_id, text FROM blackboard_strokes WHERE board = ?", to))
        held.emplace(row.id("creator_id"), row.text("text"));
    bool carried = false;
    for (const Stroke& stroke : strokes) {
        // Skips what the target holds and repeats among the sources: if it holds a from creator 4,
        // his strokes a, b, b add one b.
        if (!held.emplace(stroke.creator, stroke.text).second)
            continue;
        db.insert("INSERT INTO blackboard_strokes (board, creator_id, text) VALUES (?, ?, ?)", to, stroke.creator,
                  stroke.text);
        carried = true;
    }
    // One change number covers the whole batch.
    if (carried)
        nextBoardChange(db);
}

} // namespace qb::service
