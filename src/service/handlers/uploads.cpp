#include "base/numbers.h"
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"
#include "service/handlers/task_pushes.h"
#include "service/media/bucket.h"
#include "service/media/contents.h"
#include "service/media/conversion_queue.h"
#include "service/refusal.h"
#include "service/store/tasks.h"

namespace qb::service {

namespace {

constexpr double GIGABYTE = 1024.0 * 1024 * 1024;

bool hasMedia(Database& db, Id task) {
    return childOf(db, childOf(db, task, Kind::Version), Kind::Media) != 0;
}

Value reportUpload(Call& call, const Item& task, UploadStatus status, int progress = 0) {
    setUploadStatus(call.db, task.id, status, progress);
    const Value report =
        Value::record({{"id", task.id}, {"uploadStatus", static_cast<int>(status)}, {"progress", progress}});
    pushTaskAction(call, task, "progress", report.clone());
    return report;
}

// A client goes on showing "uploading" until another stage takes over, so the way out leads through "waiting".
Value abandonUpload(Call& call, const Item& task) {
    reportUpload(call, task, UploadStatus::Waiting);
    return reportUpload(call, task, UploadStatus::None);
}

Value addTask(Call& call) {
    const Item project = call.require(Right::ManageFiles, Kind::Project, call.id(0));
    const Id task = createTask(call.db, project.id, call.user(), call.name(1, "a name"), call.text(2)).task;
    setUploadStatus(call.db, task, UploadStatus::Waiting);
    // The form for the file's upload comes with the item that waits for it.
    call.besideData = grantUpload(call, project.account).fields();
    return announceNewTask(call, task);
}

// For a client that uploads again later, or into an account of its own choosing.
Value getUploadForm(Call& call) {
    return grantUpload(call, call.require(Right::See, Kind::Account, call.id(0)).id).fields();
}

Value attachFile(Call& call) {
    const Item version = call.require(Right::ManageFiles, Kind::Version, call.id(0));
    if (hasMedia(call.db, version.task))
        throw Refusal::invalid("This file has been uploaded already.");
    return call.records().media(attachUpload(call, version, call.name(1, "a file name"), call.text(2)));
}

// A report of 0 is the last of its upload, whether that was attached or given up.
Value setProgress(Call& call) {
    const Item task = call.require(Right::ManageFiles, Kind::Task, call.id(0));
    const double percent = clamped(call.number(1), 0, 100);
    if (hasMedia(call.db, task.id))
        return reportUpload(call, task, UploadStatus::None);
    return percent > 0 ? reportUpload(call, task, UploadStatus::Uploading, toInt(percent)) : abandonUpload(call, task);
}

void uploadNotifier(Call& call) {
    // The end of an upload is also reported when its file has just been deleted.
    if (!call.access.may(call.user(), Right::ManageFiles, call.id(1)))
        return;
    const Item task = call.require(Right::ManageFiles, Kind::Task, call.id(1));
    const bool uploading = call[2].isSet();
    const bool active = call[3].isSet();
    call.push(call.others(task),
              !uploading ? "endUpload"
              : active   ? "startUpload"
                         : "queueUpload",
              Value::record({{"taskId", task.id}, {"from", call.user()}}));
    // The channel and the gateway keep no order between them: a notice may come after its upload is over.
    if (uploading && active && isUploadPending(call.db, task.id))
        reportUpload(call, task, UploadStatus::Uploading);
}

void abandonUploadsOfCaller(Call& call) {
    for (const Id task :
         call.db.ids("SELECT id FROM tasks JOIN items USING (id) WHERE upload_status AND creator_id = ?", call.user()))
        abandonUpload(call, getItem(call.db, task));
}

Value retryFileEncode(Call& call) {
    queueConversion(call, call.require(Right::Annotate, Kind::Media, call.id(0)).id);
    return true;
}

Value getQuotas(Call& call) {
    const Item account = call.require(Right::See, Kind::Account, call.id(0));
    const double limit = call.db.row("SELECT quota FROM accounts WHERE id = ?", account.id)->number("quota");
    return Value::record({{"limit_storage", limit / GIGABYTE},
                          {"used_storage", static_cast<double>(usedSpace(call.db, account.id)) / GIGABYTE}});
}

} // namespace

void addUploadHandlers(Api& api) {
    api.method("Service_Blog.addTask", addTask);
    api.method("Service_Blog.attachFile", attachFile);
    api.method("Service_Blog.getUploadForm", getUploadForm);
    api.method("Service_Task.setProgress", setProgress);
    api.method("Service_Account.retryFileEncode", retryFileEncode);
    api.method("Service_Account.getQuotas", getQuotas);
    api.operation("uploadNotifier", uploadNotifier);
    api.onOffline(abandonUploadsOfCaller);
}

} // namespace qb::service
