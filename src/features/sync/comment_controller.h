#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

/// Applies the service's changes of comments to the open page of a file, or marks the file as changed.
class CommentController {
public:
    CommentController() = delete;

    /// A "comment" change record: "add", "change" or "remove".
    static void doAction(const Value& record);
    /// The ids say where it goes: the comment answered (0 for none), the file and its version.
    static void addComment(const Ref<Comment>& comment, Id parentId, Id taskId, Id versionId);
    static void removeComment(Id commentId, Id parentId, Id taskId, Id versionId);
    /// Fetches the comment again, and replaces the shown one once the fresh one has come.
    static void changeComment(Id commentId, Id parentId, Id taskId, Id versionId);
    static void reset();
};

} // namespace qb
