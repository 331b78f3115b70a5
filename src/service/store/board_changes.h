// The one sequence in which every change of a drawing board is numbered: a blackboard's, or the frames of a media.
#pragma once

#include "base/value.h"

namespace qb::service {

class Database;

/// The number of the change that is being stored. A change is numbered under the store's lock and its push leaves
/// under it too, so a push either names a change that a record read later shows, or comes after that record.
Id nextBoardChange(Database& db);
/// The number of the last change stored, which a record read now shows with all before it.
Id lastBoardChange(Database& db);

} // namespace qb::service
