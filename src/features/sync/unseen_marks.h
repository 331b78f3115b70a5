#pragma once

#include "model/fwd.h"

namespace qb {

/// Marks what the user has not seen yet, from an item up to its workspace, or tells the service that he has seen it.
class UnseenMarks {
public:
    UnseenMarks() = delete;

    /// On the item, its project and the project's workspace, in that order; the account keeps its marks.
    static void markChanged(const Ref<Place>& item);
    static void markNew(const Ref<Place>& item);
    /// Reports the item as seen, when the channel is there.
    static void reportSeen(const Place& item);
    /// Whether the user has the file open.
    static bool isSelectedTask(const Ref<Task>& task);
    /// Reports the file as seen when it is open, and marks it changed otherwise.
    static void seenOrChanged(const Ref<Task>& task);
};

} // namespace qb
