/*
 * Turns queued stubs into files on the service, one call at a time. Stubs wait in `_queue` until
 * `resume` sends the front one off, and both the answer and the error lead to `finishCurrent`,
 * which swaps the stub for the created file, hands that file's upload to UploadManager and calls
 * `resume` again. `_creating` keeps a second call from starting meanwhile, and `_current` tells
 * whom the running one is for.
 */
#include "features/transfers/task_create_manager.h"

#include "base/lists.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/hosts.h"
#include "features/transfers/project_files.h"
#include "features/transfers/upload/s3_post_data.h"
#include "features/transfers/upload/upload_notice.h"
#include "features/transfers/upload_manager.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"
#include "model/places/subtask.h"

namespace qb {

namespace {

Ref<TaskCreateManager> instance;

/// A stub leaves its project when that is removed, or when the user deletes it.
bool isListed(const Ref<StubTask>& stub) {
    // The stub's own reference is not enough: the project must still be found by its id, and its
    // list must still hold the stub.
    return stub->project && DataBase::getProject(stub->project->id) && contains(stub->project->tasks, stub);
}

void queueUpload(const Ref<Task>& task, const LocalFile& file, const UploadSigning& signing) {
    const Id accountId = task->project->company->accountId;
    const Ref<Account> account = DataBase::getAccount(accountId);
    // One key serves both the form and the upload's source name. A second one would differ, and
    // the name attached later would not match the stored object.
    const StorageObjectKey key(accountId, file.name());
    // An account that is not found counts as one that uses https.
    UploadManager::addUpload(make<Upload>(make<Uploader>(file), Upload::idFor(task->versions.at(0)->id), key.sourceName,
                                          task, Hosts::uploadUrl(!account || account->isHttps),
                                          S3PostData(key, signing).fields));
}

void replaceStub(const StubTask& stub, const Ref<Task>& task, const UploadSigning& signing) {
    sendUploadNotice(task->id, UploadNotice::QUEUED);
    task->setUploadStatus(Task::UPLOAD_WAITING);
    addToProject(task, stub.project.lock());
    if (stub.file)
        queueUpload(task, stub.file, signing);
}

} // namespace

Ref<TaskCreateManager> TaskCreateManager::getInstance() {
    if (!instance)
        instance = make<TaskCreateManager>();
    return instance;
}

void TaskCreateManager::reset() {
    if (const Ref<TaskCreateManager> dropped = std::exchange(instance, {})) {
        // Without queue and `_current`, a late `finishCurrent` on the dropped object finds no stub
        // to replace and nothing more to send.
        dropped->_queue.clear();
        dropped->_current = {};
    }
}

void TaskCreateManager::addTasks(const Stubs& stubs) {
    for (const Ref<StubTask>& stub : stubs) {
        if (!stub->project)
            continue;
        _queue.push_back(stub);
        addToProject(stub, stub->project.lock());
    }
}

void TaskCreateManager::resume() {
    // Sending a call sets `_creating` and so ends the loop; unlisted stubs are passed over. Of
    // three stubs with the first deleted, the second is sent and the third waits.
    while (!_creating && !_queue.empty()) {
        const Ref<StubTask> stub = _queue.front();
        _queue.pop_front();
        if (!isListed(stub))
            continue;
        _current = stub;
        _creating = true;
        amfService().addRequest(AMFServiceMethod::ADD_TASK, {this, &TaskCreateManager::onAnswer},
                                {this, [this] { finishCurrent({}, {}); }}, stub->project->id, stub->name(), "");
    }
}

void TaskCreateManager::removeTasks(const Stubs& stubs) {
    for (const Ref<StubTask>& stub : stubs) {
        // A call in flight is not called back. `_creating` stays true, and `finishCurrent` has the
        // created file removed once the answer is in.
        if (stub == _current)
            _current = {};
        else if (const int index = indexOf(_queue, stub); index >= 0)
            _queue.erase(_queue.begin() + index);
    }
}

void TaskCreateManager::onAnswer(const AMFResult& answer) {
    // The answer brings the signed form for the file's upload beside the new item.
    finishCurrent(AMFServiceStatus::accepted(answer) ? answer.data.as<Task>() : nullptr,
                  UploadSigning::of(answer.whole));
}

void TaskCreateManager::finishCurrent(const Ref<Task>& created, const UploadSigning& signing) {
    const Ref<StubTask> stub = std::exchange(_current, {});
    _creating = false;
    if (stub && isListed(stub)) {
        // The stub goes in either case; after a failed call nothing takes its place.
        removeFromProject(stub);
        if (created)
            replaceStub(*stub, created, signing);
    } else if (created) {
        // Nobody wants it any more, and the others would see it wait for ever.
        amfService().addRequest(AMFServiceMethod::REMOVE_TASK, {}, {}, created->id);
    }
    resume();
}

} // namespace qb
