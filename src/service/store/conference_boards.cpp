#include "service/store/conference_boards.h"

#include "base/text.h"
#include "service/store/board_changes.h"
#include "service/store/database.h"

#include <algorithm>
#include <vector>

namespace qb::service {

std::string conversationBoard(Id conversation) {
    return concat("conference:", conversation);
}

void carryBoards(Database& db, const std::set<Id>& from, Id to) {
    struct Stroke {
        Id id;
        Id creator;
        std::string text;
    };
    std::vector<Stroke> strokes;
    for (const Id source : from) {
        if (source == to)
            continue;
        for (const Row& row :
             db.rows("SELECT id, creator_id, text FROM blackboard_strokes WHERE board = ?", conversationBoard(source)))
            strokes.push_back({row.id("id"), row.id("creator_id"), row.text("text")});
    }
    if (strokes.empty())
        return;
    std::ranges::sort(strokes, {}, &Stroke::id);
    for (const Stroke& stroke : strokes)
        db.insert("INSERT INTO blackboard_strokes (board, creator_id, text) VALUES (?, ?, ?)", conversationBoard(to),
                  stroke.creator, stroke.text);
    nextBoardChange(db);
}

} // namespace qb::service
