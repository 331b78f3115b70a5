#include "features/sync/comment_controller.h"

#include "base/lists.h"
#include "connections/amf_service.h"
#include "features/sync/change_record.h"
#include "features/sync/data_manager.h"
#include "features/sync/pending_fetches.h"
#include "features/sync/sync_hooks.h"
#include "features/sync/unseen_marks.h"
#include "model/data_base.h"
#include "model/places/comment.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/utils/array_utils.h"
#include "model/utils/data_utils.h"

namespace qb {
namespace {

struct Where {
    Id comment = 0;
    Id parent = 0;
    Id task = 0;
    Id version = 0;
};

PendingFetches fetching;

Where whereOf(const Value& record) {
    return {ChangeRecord::id(record, "commentId"), ChangeRecord::id(record, "parentId"),
            ChangeRecord::id(record, "taskId"), ChangeRecord::id(record, "subtaskId")};
}

/// The version as the open page shows it; empty when the page shows another file or version.
Ref<Subtask> shownVersion(const Ref<Task>& task, Id versionId) {
    const auto& shows = SyncHooks::installed().showsVersion;
    if (!UnseenMarks::isSelectedTask(task) || !shows || !shows(task->id, versionId))
        return {};
    return ArrayUtils::getElementWith(task->versions, &Subtask::id, versionId);
}

void markUnseen(const Ref<Task>& task, bool hasNewComment) {
    UnseenMarks::markChanged(task);
    if (hasNewComment)
        task->hasNewComments = true;
}

/// A change replaces the shown comment only once its fresh text has come, so a failed fetch keeps the old one.
void insertFetched(const Where& where, bool replaces, const AMFResult& answer) {
    const Ref<Comment> comment = answer.data.as<Comment>();
    if (!comment)
        return;
    if (replaces) {
        // The file's own list takes the fresh comment in place of the old, whichever version the page shows.
        if (const Ref<Task> task = DataBase::getTask(where.task))
            task->replaceComment(comment);
        CommentController::removeComment(where.comment, where.parent, where.task, where.version);
    }
    CommentController::addComment(comment, where.parent, where.task, where.version);
}

void fetch(const Where& where, bool replaces) {
    fetching.fetch(where.comment, AMFServiceMethod::GET_COMMENT,
                   [where, replaces](const AMFResult& answer) { insertFetched(where, replaces, answer); });
}

bool isShown(const Where& where) {
    const Ref<Subtask> version = shownVersion(DataBase::getTask(where.task), where.version);
    return version && DataUtils::getComment(version->comments, where.comment);
}

/// The shown comment goes at once, and an answer about it that is on its way goes with it.
void removeShown(const Where& where) {
    fetching.drop(where.comment);
    CommentController::removeComment(where.comment, where.parent, where.task, where.version);
}

void applyToOpenTask(const std::string& action, const Where& where) {
    if (action == "add" && !isShown(where))
        fetch(where, false);
    else if (action == "change")
        CommentController::changeComment(where.comment, where.parent, where.task, where.version);
    else if (action == "remove")
        removeShown(where);
}

} // namespace

void CommentController::doAction(const Value& record) {
    const Where where = whereOf(record);
    const std::string action = record["action"].text();
    const Ref<Task> task = DataBase::getTask(where.task);
    if (!task)
        return;
    // The file's own list, which the activity feed reads, loses a removed comment whether or not the file is open.
    if (action == "remove")
        task->removeComment(where.comment);
    if (UnseenMarks::isSelectedTask(task))
        return applyToOpenTask(action, where);
    if (action == "add" || action == "change" || action == "remove")
        markUnseen(task, action == "add");
}

// A pushed reply joins its version's thread at the top, as the page shows it.
void CommentController::addComment(const Ref<Comment>& comment, Id parentId, Id taskId, Id versionId) {
    const Ref<Task> task = DataBase::getTask(taskId);
    if (!task)
        return;
    if (!UnseenMarks::isSelectedTask(task))
        return markUnseen(task, true);
    if (const Ref<Subtask> version = shownVersion(task, versionId);
        version && !DataUtils::getComment(version->comments, comment->id)) {
        version->comments.push_back(comment);
        if (!parentId)
            task->addVersionComment(*version, comment);
        SyncHooks::installed().addCommentToPage(versionId, comment);
        DataManager::addUserToTaskResponders(
            task, {comment->creator->id, comment->creator->name(), comment->creator->color()});
    }
    UnseenMarks::reportSeen(*task);
}

void CommentController::removeComment(Id commentId, Id parentId, Id taskId, Id versionId) {
    const Ref<Task> task = DataBase::getTask(taskId);
    if (!task)
        return;
    if (!UnseenMarks::isSelectedTask(task))
        return UnseenMarks::markChanged(task);
    const Ref<Subtask> version = shownVersion(task, versionId);
    if (!version)
        return;
    const Ref<Comment> comment = DataUtils::getComment(version->comments, commentId);
    if (!comment)
        return;
    // A reply that came by a push stands at the top of the thread rather than under its parent.
    const Ref<Comment> parent = parentId ? DataUtils::getComment(version->comments, parentId) : Ref<Comment>();
    if (!parent || !removeFirst(parent->comments, comment))
        removeFirst(version->comments, comment);
    SyncHooks::installed().removeCommentFromPage(versionId, comment, parent ? parent->id : 0);
}

void CommentController::changeComment(Id commentId, Id parentId, Id taskId, Id versionId) {
    // An answer on its way may have been read before this change, so the comment is fetched again after it.
    const auto again = [=] { changeComment(commentId, parentId, taskId, versionId); };
    if (!fetching.hold(commentId, again))
        fetch({commentId, parentId, taskId, versionId}, true);
}

void CommentController::reset() {
    fetching.clear();
}

} // namespace qb
