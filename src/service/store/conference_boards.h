// The blackboards of stored conversations, which a conference's members draw on, and the carrying of strokes from one
// board to another as a call grows.
#pragma once

#include "base/value.h"

#include <string>
#include <vector>

namespace qb::service {

class Database;

/// The name under which the strokes of a conversation's board are kept.
std::string conversationBoard(Id conversation);

/// The id of the board's last stroke, or 0: every later stroke has a greater one.
Id lastStroke(Database& db, const std::string& board);

/// The strokes of a board after the one with that id.
struct StrokesAfter {
    std::string board;
    Id after = 0;
};

/// Adds the strokes of the other boards to a board, in the order in which they were drawn. A stroke that it holds
/// already, by the same creator, is not added again, as two boards may hold copies of one stroke.
void carryStrokes(Database& db, const std::vector<StrokesAfter>& from, const std::string& to);

} // namespace qb::service
