// The blackboards of stored conversations, which a conference's members draw on.
#pragma once

#include "base/value.h"

#include <set>
#include <string>

namespace qb::service {

class Database;

/// The name under which the strokes of a conversation's board are kept.
std::string conversationBoard(Id conversation);

/// Starts the board of a conversation with the strokes of the others' boards, in the order in which they were drawn.
void carryBoards(Database& db, const std::set<Id>& from, Id to);

} // namespace qb::service
