// Each user's marks on items. Only an item's own are stored; the records carry them up the tree. A change is stored
// once on the item, and each user's seen marks say how far he has seen it, so that a change costs the same however
// many members see the item.
#pragma once

#include "base/value.h"

#include <optional>
#include <string>
#include <vector>

namespace qb::service {

class Database;

enum class Unseen { New, Changed, NewComments };

struct Marks {
    bool isNew = false;
    bool isChanged = false;
    bool hasNewComments = false;
    bool isStarred = false;
};

Marks marksOf(Database& db, Id user, Id item);
/// An item's marks with the name of its creator, whom every record of an item names, read in the same statement.
struct ItemMarks {
    Marks marks;
    /// None where the creator has no row.
    std::optional<std::string> creatorName;
};
ItemMarks marksOf(Database& db, Id user, Id item, Id creator);
/// For everybody who sees the item but the one who made the change. New comments also count as a change.
void markUnseen(Database& db, Id by, Id item, Unseen what);
/// What a file went through before it moved is seen for those who meet it in its new place for the first time, so
/// that its move alone is new to them; once for each of them, at each move.
void markMovedIn(Database& db, Id item, Id from, Id to);
/// Clears the new and the changed mark.
void markSeen(Database& db, Id user, Id item);
void markCommentsSeen(Database& db, Id user, Id item);
void setStar(Database& db, Id user, Id item, bool starred);

} // namespace qb::service
