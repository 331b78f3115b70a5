/*
 * Runs queued uploads within the limit of the settings. `queue` holds an upload from `addUpload`
 * until it ends or is removed, and `running` holds a run beside that entry once it has started. An
 * addition, a removal or an end calls `requestStart`, which starts at most one upload, the first
 * in the queue that does not run yet.
 */
#include "features/transfers/upload_manager.h"

#include "base/clock.h"
#include "base/lists.h"
#include "features/transfers/task_uploads_controller.h"
#include "features/transfers/upload/device_uploader.h"
#include "features/transfers/upload/running_upload.h"
#include "features/transfers/upload/upload_notice.h"
#include "model/data_base.h"
#include "model/places/task.h"
#include "model/users/user_info.h"
#include "platform/system/platform.h"
#include "ui/controls/locker.h"

namespace qb {

namespace {

constexpr int LOCKER_WIDTH = 350;
constexpr double MAC_START_DELAY = 500;

std::vector<Ref<Upload>> queue;
std::vector<Ref<RunningUpload>> running;
Ref<Locker> locker;

void requestStart();

Ref<RunningUpload> runOf(const Ref<Upload>& upload) {
    return findFirst(running, [&](const Ref<RunningUpload>& run) { return run->upload() == upload; });
}

/// Empty when none waits, or when there is no room for it.
Ref<Upload> nextToStart() {
    if (countOf(running) >= DataBase::settings().maxUploads)
        return {};
    // An upload keeps its queue entry while it runs, so those with a run, or whose uploader is
    // already busy, are passed over.
    return findFirst(queue, [](const Ref<Upload>& upload) { return !upload->uploader->uploading() && !runOf(upload); });
}

void leaveQueue(const Ref<Upload>& upload) {
    if (const Ref<RunningUpload> run = runOf(upload)) {
        // The run leaves the list before it is stopped, and the local reference keeps it alive
        // through `stop`.
        removeFirst(running, run);
        run->stop();
    }
    removeFirst(queue, upload);
    TaskUploadsController::removeUploadFrom(upload->data, UserInfo::userId());
}

// An end reported after the upload has left the queue is ignored, so it starts nothing.
void onOver(const Ref<Upload>& upload) {
    if (!contains(queue, upload))
        return;
    leaveQueue(upload);
    upload->remove();
    requestStart();
}

void startNext() {
    const Ref<Upload> upload = nextToStart();
    if (!upload)
        return;
    const auto run = make<RunningUpload>(upload, &onOver);
    // The run is listed before it starts, so an end reported from within `start` finds it and
    // frees its place.
    running.push_back(run);
    TaskUploadsController::addUpload(upload->data, UserInfo::userId(), true);
    run->start();
}

void showLocker() {
    if (locker)
        return;
    locker = make<Locker>(
        LockerOptions{.width = LOCKER_WIDTH,
                      .showProgressBar = false,
                      .showCancelButton = false,
                      .message = "Preparing for upload. \nThis process can take up to 1 minute for large files.",
                      .showIndicator = false});
    locker->show();
}

void hideLocker() {
    if (locker)
        std::exchange(locker, {})->hide();
}

void requestStart() {
    if (!Platform::isMac())
        return startNext();
    if (!nextToStart())
        return;
    showLocker();
    // `startNext` looks for the upload again after the delay, since the one found before may have
    // been removed meanwhile.
    delay(MAC_START_DELAY, [] {
        startNext();
        hideLocker();
    });
}

} // namespace

Ref<Uploader> UploadManager::getUploader() {
    return make<DeviceUploader>();
}

void UploadManager::addUpload(const Ref<Upload>& upload) {
    if (!addOnce(queue, upload))
        return;
    TaskUploadsController::addUpload(upload->data, UserInfo::userId());
    requestStart();
}

void UploadManager::removeUpload(const Ref<Upload>& upload) {
    if (!contains(queue, upload))
        return;
    // The argument may be the queue's own entry.
    const Ref<Upload> removed = upload;
    leaveQueue(removed);
    sendUploadNotice(removed->data->id, UploadNotice::ENDED);
    RunningUpload::abandon(removed->data);
    requestStart();
}

Ref<Upload> UploadManager::getUpload(const std::string& id) {
    return findFirst(queue, [&](const Ref<Upload>& upload) { return upload->id == id; });
}

void UploadManager::removeAll() {
    // The queue is emptied before the runs stop, so that `onOver` called from a stop finds nothing
    // and starts no further upload. A start still delayed finds none either.
    queue.clear();
    for (const Ref<RunningUpload>& run : std::exchange(running, {}))
        run->stop();
    hideLocker();
}

const std::vector<Ref<Upload>>& UploadManager::uploads() {
    return queue;
}

std::vector<Ref<Upload>> UploadManager::activeUploads() {
    return mapped(running, &RunningUpload::upload);
}

} // namespace qb
