/*
 * Applies file records to the store and keeps the navigator, the browser, the marks and the
 * uploads in step with it. A record is resolved from workspace to project to file, and where a
 * level is missing it waits for that level's fetch if one is running. An "add" fetches the file
 * and inserts the answer, while the other actions edit the stored file unless it is itself in
 * flight. Removal goes through one common routine, whether for a single file or a batch, and the
 * events to listeners follow the edits.
 */
#include "features/sync/task_controller.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "base/text.h"
#include "base/trace.h"
#include "connections/amf_service.h"
#include "connections/hosts.h"
#include "features/navigator/data_menu.h"
#include "features/sync/change_record.h"
#include "features/sync/company_controller.h"
#include "features/sync/data_manager.h"
#include "features/sync/pending_fetches.h"
#include "features/sync/project_controller.h"
#include "features/sync/sync_hooks.h"
#include "features/sync/unseen_marks.h"
#include "features/transfers/task_uploads_controller.h"
#include "features/transfers/upload.h"
#include "features/transfers/upload_manager.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/place_event.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "model/utils/array_utils.h"
#include "model/utils/data_utils.h"

#include <cmath>

namespace qb {
namespace {

/// The picture that the service gives files that are programs; such a file shows none.
constexpr std::string_view PROGRAM_PREVIEW = "/thumbs/exe.png";

// Separate from the project controller's set, so a file and a project with equal ids do not
// collide.
PendingFetches fetching;

Ref<Task> taskIn(const Project& project, Id id) {
    return ArrayUtils::getElementWith(project.tasks, &Task::id, id);
}

void insertFetched(Id projectId, const AMFResult& answer) {
    const Ref<Task> task = answer.data.as<Task>();
    // Looked up again by id, because the project may have gone while the call ran. The last test
    // keeps a file that has arrived by another way from being listed twice.
    const Ref<Project> project = DataBase::getProject(projectId);
    if (task && project && !taskIn(*project, task->id))
        TaskController::addTask(task, project);
}

void fetch(const Project& project, Id id) {
    if (taskIn(project, id))
        return;
    // No parent is passed, since files are held back by their own id here and never by project.
    fetching.fetch(id, AMFServiceMethod::GET_TASK,
                   [projectId = project.id](const AMFResult& answer) { insertFetched(projectId, answer); });
}

// The preview has to equal the host's base followed by the path, so the same picture under another
// host does not match.
bool isProgramPreview(const std::string& preview) {
    return preview == Hosts::base() + std::string(PROGRAM_PREVIEW);
}

/// A status that is neither set nor the number 0 leaves the file's as it is.
double statusOf(const Value& record) {
    const Value& status = record["status"];
    // truthy alone would lose a real zero: the number 0 gives 0 and 3 gives 3, while a missing
    // status gives NO_STATUS.
    return status.truthy() || (status.isNumber() && status.toNumber() == 0) ? status.toNumber()
                                                                            : TaskController::NO_STATUS;
}

void applyProgress(const Ref<Task>& task, const Value& record) {
    // The upload status is written just when the record carries one, whereas the progress below is
    // written for each such record.
    if (ChangeRecord::has(record, "uploadStatus")) {
        trace("Upload Status : ", record["uploadStatus"].toUint());
        task->setUploadStatus(record["uploadStatus"].toUint());
    }
    trace("Updating the Progress : ", record["progress"].toUint());
    task->setProgress(record["progress"].toUint());
}

// The "file" flag of the record becomes isNewFile, which decides between the new and the changed
// mark in changeTask.
void change(const Ref<Task>& task, const Value& record, double status) {
    TaskController::changeTask(task, record["name"].text(), record["preview"].text(),
                               ChangeRecord::flag(record, "file"), record["media_status"].toUint(), status);
}

void applyToProject(const Project& project, const Value& record) {
    const Id id = ChangeRecord::id(record, "taskId");
    const std::string action = record["action"].text();
    // Handled before keep, so that a repeated "add" is not held back until its own fetch has
    // ended.
    if (action == "add")
        return fetch(project, id);
    // The answer may have been read before this change, such as an upload that has begun since.
    if (fetching.keep(id, record, &TaskController::doAction))
        return;
    const Ref<Task> task = taskIn(project, id);
    if (!task)
        return;
    if (action == "change")
        change(task, record, statusOf(record));
    else if (action == "remove")
        TaskController::removeTask(task);
    else if (action == "progress")
        applyProgress(task, record);
}

/// A record whose workspace the store lacks may still name a file that it holds elsewhere.
void applyAnywhere(const Value& record) {
    const Ref<Task> task = DataBase::getTask(ChangeRecord::id(record, "taskId"));
    if (!task)
        return;
    const std::string action = record["action"].text();
    if (action == "remove")
        TaskController::removeTask(task);
    else if (action == "change")
        change(task, record, record["status"].isUndefined() ? TaskController::NO_STATUS : record["status"].toNumber());
}

/// Reloads the browser of FILES while it lists the project's files, or while a workspace is selected and the list
/// of files is in front.
void refreshThumbsFor(const Ref<Project>& project) {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (!navigator)
        return;
    // With a file of the project open this branch does not apply, but the next one still can.
    // There the hook is tested for a target before it is called.
    if (navigator->selectedProject() == project && !navigator->selectedTask())
        DataManager::refreshThumbs();
    else if (navigator->selectedCompany() && SyncHooks::installed().showsFileList &&
             SyncHooks::installed().showsFileList())
        DataManager::refreshThumbs();
}

/// Takes the file out of its project and the navigator, and recomputes the marks above it.
void takeOut(const Ref<Task>& task) {
    // Uploads are ended first, while the file is still in its project.
    TaskController::removeOurUploads(task);
    TaskUploadsController::removeUploads(task);
    const Ref<Project> project = task->project.lock();
    if (project)
        removeFirst(project->tasks, task);
    if (const Ref<DataMenu> navigator = DataMenu::current()) {
        // The page of FILES goes back to the project, rather than go on showing a file that is gone.
        if (navigator->selectedTask() == task)
            navigator->setSelectedTask({});
        navigator->removeItem(DataType::TASK, task);
    }
    // Runs after the file has left the list, so that its own marks no longer count for the
    // project.
    if (project)
        DataUtils::validateStatus(project);
}

} // namespace

void TaskController::doAction(const Value& record) {
    // Holds a copy of the record and starts again from the top, so a replay finds the objects that
    // the fetch has brought. For a file in workspace 4, still in flight, the first pass stops at
    // the company; the replay gets on to the project.
    const auto again = [record] { doAction(record); };
    const Id companyId = ChangeRecord::id(record, "companyId");
    const Ref<Company> company = DataBase::getCompany(companyId);
    if (!company) {
        // False means that the workspace is not in flight, so waiting would be pointless and the
        // file is looked for by its id alone.
        if (!CompanyController::holdWhileFetched(companyId, again))
            applyAnywhere(record);
        return;
    }
    const Id projectId = ChangeRecord::id(record, "projectId");
    // A project that is neither stored nor in flight drops the record: the result of the hold is
    // not used.
    if (const Ref<Project> project = ArrayUtils::getElementWith(company->projects, &Project::id, projectId))
        applyToProject(*project, record);
    else
        ProjectController::holdWhileFetched(projectId, again);
}

// ModelPushes parks comments, annotations and similar records here. They run after the file has
// been inserted, or against the store as it is if the fetch brought nothing.
bool TaskController::holdWhileFetched(Id taskId, std::function<void()> change) {
    return fetching.hold(taskId, std::move(change));
}

void TaskController::addTask(const Ref<Task>& task, const Ref<Project>& project) {
    task->project = project;
    // The role is copied at this moment and is not linked to the project's.
    task->role = project->role;
    task->setIsNew(true);
    DataUtils::setParents(task->versions, task);
    project->tasks.push_back(task);
    sortByName(project->tasks);
    // The new mark climbs from the file to its project and workspace, so that it shows at each
    // level.
    project->setIsNew(true);
    if (const Ref<Company> company = project->company.lock())
        company->setIsNew(true);
    // An upload push can arrive before the file does. Its notice was kept under the bare id and
    // now moves to the file, with the same sender and active state.
    if (const auto upload = TaskUploadsController::getUnknownUpload(task->id)) {
        TaskUploadsController::removeUnknownUpload(task->id);
        TaskUploadsController::addUpload(task, upload->from, upload->isActive);
    }
    const Ref<DataMenu> navigator = DataMenu::current();
    // A row is needed just while the navigator has this project selected.
    if (navigator && navigator->selectedProject() == project)
        navigator->addItem(DataType::TASK, task, true);
    refreshThumbsFor(project);
    // A file with an empty creation date is inserted without the event.
    if (!task->created.empty())
        Messenger::dispatchEvent(PlaceEvent::ADD_TASK, task);
}

void TaskController::removeTask(const Ref<Task>& task) {
    refreshThumbsFor(task->project.lock());
    takeOut(task);
    // Sent last, so that listeners find the store and the navigator already without the file.
    Messenger::dispatchEvent(PlaceEvent::REMOVE_TASK, task);
}

void TaskController::removeTasks(const Tasks& tasks) {
    if (tasks.empty())
        return;
    for (const Ref<Task>& task : Tasks(tasks))
        takeOut(task);
    // One reload and one event serve the whole batch, both taken from its last file, where calling
    // removeTask for each would repeat them.
    refreshThumbsFor(tasks.back()->project.lock());
    Messenger::dispatchEvent(PlaceEvent::REMOVE_TASK, tasks.back());
}

// Updates the stored file first, then sends the event, and last either refreshes the open page or
// marks the file.
void TaskController::changeTask(const Ref<Task>& task, const std::string& name, const std::string& preview,
                                bool isNewFile, unsigned mediaStatus, double status) {
    if (!name.empty())
        task->setName(name);
    // Unlike the name, an empty preview is not skipped: it replaces the old one.
    task->preview = isProgramPreview(preview) ? std::string() : preview;
    const Ref<Project> project = task->project.lock();
    // A new name may change the file's place in the list.
    if (project)
        sortByName(project->tasks);
    // NaN stands for no status. The test has to come before the cast, because converting NaN to
    // unsigned is undefined behaviour.
    if (!std::isnan(status))
        task->setStatus(static_cast<unsigned>(status));
    task->setMediaStatus(mediaStatus);
    const Ref<DataMenu> navigator = DataMenu::current();
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_TASK, navigator ? navigator->selection() : Selection());
    // An open file is refreshed and reported as seen, and the return keeps it from being marked or
    // the browser from being reloaded.
    if (UnseenMarks::isSelectedTask(task)) {
        navigator->refreshTask();
        UnseenMarks::reportSeen(*task);
        return;
    }
    if (isNewFile)
        UnseenMarks::markNew(task);
    else
        UnseenMarks::markChanged(task);
    // The browser is reloaded after the marks are set, and just while it lists this project's
    // files with none open.
    if (navigator && project && navigator->selectedProject() == project && !navigator->selectedTask())
        DataManager::refreshThumbs();
}

// Uploads are kept by version, so each version of the file is looked up under the upload id made
// from its own id.
void TaskController::removeOurUploads(const Ref<Task>& task) {
    for (const Ref<Subtask>& version : task->versions)
        if (const Ref<Upload> upload = UploadManager::getUpload(Upload::idFor(version->id))) {
            // The upload leaves the manager before it is itself told to end; the local reference
            // still holds it for that second call.
            UploadManager::removeUpload(upload);
            upload->remove();
        }
}

// Forgets running fetches and the records held for them; files already in the store stay.
void TaskController::reset() {
    fetching.clear();
}

} // namespace qb
