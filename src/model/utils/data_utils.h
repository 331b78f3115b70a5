#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

/// Walks over the tree of places and over comment threads.
class DataUtils {
public:
    DataUtils() = delete;

    /// Gives the items their parent, and links everything below them. A workspace's own account is left as it is.
    static void setParents(const Companies& companies);
    static void setParents(const Projects& projects, const Ref<Company>& parent);
    static void setParents(const Tasks& tasks, const Ref<Project>& parent);
    static void setParents(const Subtasks& versions, const Ref<Task>& parent);

    /// Marks a file as seen, or recomputes a folder's unseen marks from its children, and so on up to the workspace.
    static void validateStatus(const Ref<Place>& item);

    /// Searches the replies too.
    static Ref<Comment> getComment(const Comments& comments, Id id);
    /// For the store's own workspaces, `DataBase::getTask` is faster.
    static Ref<Task> findTask(const Companies& companies, Id id);

    /// Members and authors whom the store does not know are left out.
    static Conversations convertObjectsToConversations(const Value& records);
};

} // namespace qb
