/*
 * Copies, moves, renames and deletes files for callers who may manage them. Each handler first has
 * the call check that right on every item it takes, and a refusal thrown there ends it before
 * anything is written or pushed. After that it changes the store and tells the others: removals
 * are pushed before the store changes, additions and edits after it. A copy or a move also needs a
 * finished upload and, where the account's usage would grow, room for the file.
 */
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"
#include "service/handlers/task_pushes.h"
#include "service/media/bucket.h"
#include "service/media/contents.h"
#include "service/media/conversion_queue.h"
#include "service/refusal.h"
#include "service/store/marks.h"
#include "service/store/tasks.h"

#include <unordered_set>

namespace qb::service {

namespace {

// Copy and move both start here, with the file as argument 0, so that neither takes along one
// whose upload is still pending.
Item fileToTakeElsewhere(const Call& call) {
    const Item task = call.require(Right::ManageFiles, Kind::Task, call.id(0));
    if (isUploadPending(call.db, task.id))
        throw Refusal::invalid("This file is still being uploaded.");
    return task;
}

Value copyTask(Call& call) {
    const Item task = fileToTakeElsewhere(call);
    const Item project = call.require(Right::ManageFiles, Kind::Project, call.id(1));
    // Checked even when the copy stays in the same account, because the copy takes up space beside
    // its source.
    requireRoom(call.db, project.account, usedSpace(call.db, task.id));
    const std::string description =
        call.db.row("SELECT description FROM tasks WHERE id = ?", task.id)->text("description");
    const CreatedTask copy = createTask(call.db, project.id, call.user(), task.name, description);
    // The media hangs below the file's version, hence two steps down; when the lookup gives zero,
    // the copy has only its name and description.
    if (const Id media = childOf(call.db, childOf(call.db, task.id, Kind::Version), Kind::Media))
        copyMedia(call.db, media, copy.version);
    return announceNewTask(call, copy.task);
}

// The file keeps its id, and with that its comments and annotations.
Value moveTask(Call& call) {
    const Item task = fileToTakeElsewhere(call);
    const Item project = call.require(Right::ManageFiles, Kind::Project, call.id(1));
    // Moving a file to where it already is changes nothing and pushes nothing; the caller just
    // gets its record.
    if (project.id == task.project)
        return call.records().task(task.id);
    // Within one account the file's space is already counted, so only a move to another account
    // needs room there.
    if (project.account != task.account)
        requireRoom(call.db, project.account, usedSpace(call.db, task.id));
    pushTaskAction(call, task, "remove");
    call.db.run("UPDATE items SET parent_id = ? WHERE id = ?", project.id, task.id);
    // The item was read before the update, so task.project still names the project that the file
    // left.
    markMovedIn(call.db, task.id, task.project, project.id);
    return announceNewTask(call, task.id);
}

// The removal is pushed here while the item is still in the store, so the caller has to remove it
// straight afterwards.
Item taskToRemove(Call& call, Id id) {
    const Item task = call.require(Right::ManageFiles, Kind::Task, id);
    pushTaskAction(call, task, "remove");
    return task;
}

// The others' file keeps its picture and its state, which a change push without them would erase.
Value updateTask(Call& call) {
    const auto [task, role] = call.requireWithRole(Right::ManageFiles, Kind::Task, call.id(0));
    const std::string name = call.name(1, "a name");
    renameItem(call.db, task.id, name);
    if (call[2].isText())
        call.db.run("UPDATE tasks SET description = ? WHERE id = ?", call.text(2), task.id);
    const std::vector<Id> others = call.others(task);
    markUnseen(call.db, call.user(), task.id, Unseen::Changed);
    pushTaskChange(call, others, task.id);
    return call.records().task(task, role);
}

Value deleteTask(Call& call) {
    removeItem(call.db, taskToRemove(call, call.id(0)).id);
    return true;
}

// Every file named is checked before any goes, so that a list with one that the caller may not remove removes none.
Value deleteTasks(Call& call) {
    if (!call[0].isList())
        throw Refusal::invalid("No files were named.");
    std::unordered_set<Id> named;
    std::vector<Id> ids;
    // A repeated id is kept once, at its first place: 5, 7, 5 becomes 5, 7.
    for (const Value& id : call[0].items())
        if (named.insert(id.toId()).second)
            ids.push_back(id.toId());
    const std::vector<Item> tasks = call.requireEach(Right::ManageFiles, Kind::Task, ids);
    pushTaskRemovals(call, tasks);
    removeItems(call.db, tasks);
    return true;
}

} // namespace

// The handlers above are local to this source file, so this registration is the only way to reach
// them from outside.
void addFileHandlers(Api& api) {
    api.method("Service_Blog.copyTask", copyTask);
    api.method("Service_Blog.moveTask", moveTask);
    api.method("Service_Blog.updateTask", updateTask);
    api.method("Service_Blog.deleteTask", deleteTask);
    api.method("Service_Blog.deleteTasks", deleteTasks);
}

} // namespace qb::service
