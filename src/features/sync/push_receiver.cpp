/*
 * Connects the notification channel and the message bus to the code that applies each push. Data
 * changes go on to ModelPushes, relayed messages are sorted by their type, and drawings, uploads
 * and user states are handled here against the stored files. Pushes about the calendar are passed
 * to the installed hooks. Upload pushes for a file that the store lacks are kept under its bare
 * id, from where TaskController picks them up when the file is added.
 */
#include "features/sync/push_receiver.h"

#include "base/messenger.h"
#include "connections/channel.h"
#include "features/navigator/data_menu.h"
#include "features/sync/change_record.h"
#include "features/sync/data_manager.h"
#include "features/sync/model_pushes.h"
#include "features/sync/sync_hooks.h"
#include "features/sync/unseen_marks.h"
#include "features/sync/user_controller.h"
#include "features/transfers/task_uploads_controller.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/places/task.h"
#include "model/users/user.h"

namespace qb {
namespace {

using Status = ServiceStatusEvent;

// These share one handler, which gets the event's name as well, since an undo is treated
// differently from a new drawing.
constexpr std::array DRAWINGS{Status::INCOMING_FRAME_DRAWING, Status::INCOMING_FRAME_DRAWING_UNDO,
                              Status::INCOMING_MEDIA_DRAWING, Status::INCOMING_MEDIA_DRAWING_UNDO};
constexpr std::array ANNOTATION_REMOVALS{Status::REMOVE_NOTE, Status::REMOVE_ARROW};

bool isUndo(const std::string& name) {
    return name == Status::INCOMING_FRAME_DRAWING_UNDO.text || name == Status::INCOMING_MEDIA_DRAWING_UNDO.text;
}

// The user is built anew from the nested record and handed over with the account, so both the
// account and a proper "user" record are needed.
void onRolesUpdated(const Value& data) {
    const Ref<Account> account = DataBase::getAccount(ChangeRecord::id(data, "accountId"));
    if (account && data["user"].isRecord())
        DataManager::syncUser(make<User>(data["user"]), account);
}

// The sender of the message is the one whose friendship ends. isFriend may be empty, so it is
// tested before it is called.
void onRemovedFromAccount(Id sender) {
    const SyncHooks& hooks = SyncHooks::installed();
    if (DataBase::listedUser(sender) && hooks.isFriend && hooks.isFriend(sender))
        hooks.removeFriend(sender);
}

} // namespace

void PushReceiver::listen() {
    // Registered before the check for a channel, so finished uploads are handled even when there
    // is none.
    Messenger::addEventListener(EventType::UPLOAD_COMPLETE, this, &PushReceiver::uploadHandler);
    if (!ServiceManager::rtmpService())
        return;
    _onChannel = true;
    Channel::on(Status::DATA_CHANGED, this, &PushReceiver::notificationHandler);
    Channel::on(Status::NOTIFICATION_FROM, this, &PushReceiver::notificationFromHandler);
    // The closure copies the event, because the loop variable is gone by the time a push arrives.
    for (const auto event : DRAWINGS)
        Channel::on(event, this,
                    [this, event](const Value& push) { incomingDrawingHandler(std::string(event.text), push); });
    for (const auto event : ANNOTATION_REMOVALS)
        Channel::on(event, this,
                    [this, event](const Value& push) { onAnnotationRemoved(std::string(event.text), push); });
    Channel::on(Status::START_UPLOAD, this, &PushReceiver::onUploadStarted);
    Channel::on(Status::END_UPLOAD, this, &PushReceiver::onUploadEnded);
    Channel::on(Status::QUEUE_UPLOAD, this, &PushReceiver::remoteQueueUploadHandler);
    Channel::on(Status::USER_STATUS_CHANGED, this, &PushReceiver::userStatusHandler);
}

// The flag remembers whether listen reached the channel. The channel is asked for again here,
// since it may have gone in the meantime.
void PushReceiver::stop() {
    Messenger::removeEventListeners(this);
    if (_onChannel)
        if (const Ref<RTMPService> channel = ServiceManager::rtmpService())
            channel->off(this);
    _onChannel = false;
}

void PushReceiver::notificationHandler(const Value& push) {
    ModelPushes::apply(push["type"].text(), push["data"]);
}

void PushReceiver::notificationFromHandler(const Value& record) {
    const RTMPRelayMessage message(record);
    // A type that matches none of these has no effect, nor does an "addNewUser" whose data is not
    // a record.
    if (message.type == "calendarTask")
        SyncHooks::installed().calendarRelay(message.from, message.data);
    else if (message.type == "removeUserFromAccountAndFriends")
        onRemovedFromAccount(message.from);
    else if (message.type == "updatedUserRoles")
        onRolesUpdated(message.data);
    else if (message.type == "addNewUser" && message.data.isRecord())
        UserController::doAction(message.data);
}

void PushReceiver::incomingDrawingHandler(const std::string& name, const Value& push) {
    // Calendar drawings leave before the file lookup.
    if (push["media_type"].text() == "calendar")
        return SyncHooks::installed().calendarDrawing(name, push);
    const Ref<Task> task = DataBase::getTask(ChangeRecord::id(push, "taskId"));
    if (!task)
        return;
    if (UnseenMarks::isSelectedTask(task)) {
        // Someone who draws on the selected file becomes one of its responders. A sender unknown
        // to the store is skipped, but the file is still reported as seen.
        if (const Ref<User> sender = DataBase::getUser(ChangeRecord::id(push, "from")))
            DataManager::addUserToTaskResponders(task, {sender->id, sender->name(), sender->color()});
        return UnseenMarks::reportSeen(*task);
    }
    // Taking a drawing back is no news: an undo, or a push with "clear" set, leaves an unselected
    // file without a mark.
    if (!isUndo(name) && !push["clear"].truthy())
        UnseenMarks::markChanged(task);
}

// The last argument, true, marks the upload as active, in contrast to one that is merely queued.
void PushReceiver::onUploadStarted(const Value& push) {
    const Id from = ChangeRecord::id(push, "from");
    if (const Ref<Task> task = DataBase::getTask(ChangeRecord::id(push, "taskId"))) {
        task->setUploadStatus(0);
        TaskUploadsController::addUpload(task, from, true);
    } else {
        TaskUploadsController::addUnknownUpload(ChangeRecord::id(push, "taskId"), from, true);
    }
}

// For a known file the upload is found by file and sender; for an unknown one the file's id alone
// is enough.
void PushReceiver::onUploadEnded(const Value& push) {
    if (const Ref<Task> task = DataBase::getTask(ChangeRecord::id(push, "taskId"))) {
        task->setUploadStatus(0);
        TaskUploadsController::removeUploadFrom(task, ChangeRecord::id(push, "from"));
    } else {
        TaskUploadsController::removeUnknownUpload(ChangeRecord::id(push, "taskId"));
    }
}

// Unlike a start, queueing leaves the file's upload status alone and does not pass the active
// flag.
void PushReceiver::remoteQueueUploadHandler(const Value& push) {
    const Id from = ChangeRecord::id(push, "from");
    if (const Ref<Task> task = DataBase::getTask(ChangeRecord::id(push, "taskId")))
        TaskUploadsController::addUpload(task, from);
    else
        TaskUploadsController::addUnknownUpload(ChangeRecord::id(push, "taskId"), from);
}

void PushReceiver::userStatusHandler(const Value& push) {
    // A status that is not truthy drops the uploads of that user in every file at once, as no end
    // push is waited for.
    if (!push["status"].truthy())
        TaskUploadsController::removeAllUploadsFrom(ChangeRecord::id(push, "user"));
}

// Both kinds of removal end up here; the name tells the calendar whether it was a note or an
// arrow.
void PushReceiver::onAnnotationRemoved(const std::string& name, const Value& push) {
    SyncHooks::installed().calendarAnnotationRemoved(name, push);
}

// Uploads serve file items alone: the comment form attaches no media.
void PushReceiver::uploadHandler(const FinishedUpload& upload) {
    // Gives null when the upload belongs to something other than a file, which ends the handler.
    const Ref<Task> task = upload.uploadData.as<Task>();
    if (!task)
        return;
    task->setMediaStatus(Task::MEDIA_QUEUED);
    // The selected file's page is refreshed in place, and such a file gets no new mark.
    if (UnseenMarks::isSelectedTask(task))
        return DataMenu::current()->refreshTask();
    UnseenMarks::markNew(task);
}

} // namespace qb
