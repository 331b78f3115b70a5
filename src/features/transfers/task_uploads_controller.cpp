/*
 * Records which uploaders are busy with which file, and derives from that the upload flags of the
 * file, its project and its company. Adding or removing a file's records ends in `mark`, which
 * works upward from the file. Uploads known by a file's id alone sit in a map of their own and
 * touch no flag.
 */
#include "features/transfers/task_uploads_controller.h"

#include "base/lists.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"

#include <algorithm>
#include <map>

namespace qb {

namespace {

using Record = TaskUploadsController::Record;

// The weak reference lets a file go while it still has records; `removeUploads` sweeps out such
// entries.
struct Entry {
    Weak<Task> task;
    std::vector<Record> records;
};

std::vector<Entry> entries;
std::map<Id, Record> unknown;

// The pointer leads into the vector, so it holds only until an entry is added or erased.
Entry* entryOf(const Ref<Task>& task) {
    const auto found = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.task == task; });
    return found == entries.end() ? nullptr : &*found;
}

// Asks all children again instead of copying one child's flag: when one of two uploads in a
// project ends, the project stays marked for the other.
template <class Children> void markFromChildren(CompanyEntity& folder, const Children& children) {
    folder.setHasActiveUpload(
        std::ranges::any_of(children, [](const auto& child) { return child->hasActiveUpload(); }));
    folder.setHasUpload(std::ranges::any_of(children, [](const auto& child) { return child->hasUpload(); }));
}

void mark(const Ref<Task>& task) {
    const Entry* entry = entryOf(task);
    const bool hasUpload = entry != nullptr;
    // `hasUpload` comes first because `entry` is null for a file without uploads.
    task->setHasActiveUpload(hasUpload && std::ranges::any_of(entry->records, &Record::isActive));
    task->setHasUpload(hasUpload);
    const Ref<Project> project = task->project.lock();
    if (!project)
        return;
    // The project comes before the company, which reads the flags just set here.
    markFromChildren(*project, project->tasks);
    if (const Ref<Company> company = project->company.lock())
        markFromChildren(*company, company->projects);
}

} // namespace

void TaskUploadsController::addUpload(const Ref<Task>& task, Id from, bool isActive) {
    Entry* entry = entryOf(task);
    if (!entry)
        entry = &entries.emplace_back(Entry{task, {}});
    // An uploader has at most one record per file, so adding it again with `isActive` turns its
    // queued record into a running one.
    std::erase_if(entry->records, [from](const Record& record) { return record.from == from; });
    entry->records.push_back({from, isActive});
    mark(task);
}

void TaskUploadsController::removeUploadFrom(const Ref<Task>& task, Id from) {
    Entry* entry = entryOf(task);
    if (!entry)
        return;
    std::erase_if(entry->records, [from](const Record& record) { return record.from == from; });
    // An empty entry must not stay, since `mark` takes the mere presence of an entry for an
    // upload.
    if (entry->records.empty())
        removeUploads(task);
    else
        mark(task);
}

void TaskUploadsController::removeUploads(const Ref<Task>& task) {
    std::erase_if(entries, [&](const Entry& entry) { return !entry.task || entry.task == task; });
    mark(task);
}

void TaskUploadsController::addUnknownUpload(Id taskId, Id from, bool isActive) {
    // One record per id: a later uploader replaces an earlier one.
    unknown[taskId] = {from, isActive};
}

std::optional<Record> TaskUploadsController::getUnknownUpload(Id taskId) {
    const auto found = unknown.find(taskId);
    return found == unknown.end() ? std::nullopt : std::optional(found->second);
}

void TaskUploadsController::removeUnknownUpload(Id taskId) {
    unknown.erase(taskId);
}

void TaskUploadsController::removeAllUploadsFrom(Id from) {
    // `removeUploadFrom` may erase from `entries`, so the loop goes over a list of the tasks
    // instead.
    for (const Ref<Task>& task : mapped(entries, [](const Entry& entry) { return entry.task.lock(); }))
        if (task)
            removeUploadFrom(task, from);
    std::erase_if(unknown, [from](const auto& item) { return item.second.from == from; });
}

void TaskUploadsController::removeAllUploads() {
    entries.clear();
}

void TaskUploadsController::removeAllUnknownUploads() {
    unknown.clear();
}

void TaskUploadsController::removeAll() {
    removeAllUploads();
    removeAllUnknownUploads();
}

} // namespace qb
