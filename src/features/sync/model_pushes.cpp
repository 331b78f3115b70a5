/*
 * Routes one change record to the code that applies it. A table maps the type string to a handler,
 * which is either a controller's entry point or one of the functions here that work on the stored
 * objects directly. A record about a file that is still being fetched is parked with the task
 * controller first, and comes back through the same entry once the fetch ends. The file handlers
 * look up what they need by id, return quietly when it is missing, and then either report the
 * selected file as seen or mark another one.
 */
#include "features/sync/model_pushes.h"

#include "base/messenger.h"
#include "features/sync/change_record.h"
#include "features/sync/comment_controller.h"
#include "features/sync/company_controller.h"
#include "features/sync/data_manager.h"
#include "features/sync/project_controller.h"
#include "features/sync/sync_hooks.h"
#include "features/sync/task_controller.h"
#include "features/sync/unseen_marks.h"
#include "features/sync/user_controller.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/note.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/windows/alert.h"

#include <array>
#include <functional>
#include <map>

namespace qb {
namespace {

constexpr AlertOptions PERMISSIONS_BOX{.width = 250, .align = TextAlign::LEFT};

void reload() {
    Messenger::dispatchEvent(EventType::RELOAD);
}

void onMediaStatus(const Value& record) {
    const Ref<Task> task = DataBase::getTask(ChangeRecord::id(record, "taskId"));
    if (!task)
        return;
    const unsigned status = record["status"].toUint();
    // Stored before the selection is checked, so that a file in the background has the new status
    // too when it is opened later.
    task->setMediaStatus(status);
    if (!UnseenMarks::isSelectedTask(task))
        return UnseenMarks::markNew(task);
    const Id version = ChangeRecord::id(record, "subtaskId");
    const SyncHooks& hooks = SyncHooks::installed();
    // showsVersion is a std::function, which throws when called empty, so it is tested for a
    // target before the call.
    if (hooks.showsVersion && hooks.showsVersion(task->id, version))
        hooks.changeMediaStatus(version, ChangeRecord::id(record, "mediaId"), status);
    UnseenMarks::reportSeen(*task);
}

/// A note or an arrow on a file's media: the open viewers show it, and the file counts as changed.
template <class Item, class Payload> void onMediaAnnotation(const Value& record, EventName<Payload> event) {
    if (record["action"].text() != "add")
        return;
    const Ref<Task> task = DataBase::getTask(ChangeRecord::id(record, "taskId"));
    const Ref<User> creator = DataBase::getUser(ChangeRecord::id(record, "creatorId"));
    if (!task || !creator)
        return;
    // The record is const and holds just the creator's id, so the item is built from a copy to
    // which the User object itself is added.
    Value fields = record.clone();
    fields.set("creator", creator);
    Messenger::dispatchEvent(event, {make<Item>(fields), ChangeRecord::id(record, "mediaId"), record["frame"].toInt()});
    UnseenMarks::seenOrChanged(task);
}

// The presence of "frame_str" alone sends a record to the calendar, whatever its action. The rest
// go by type, where anything but "note" is taken for an arrow; the table passes just these two
// names.
void onAnnotation(const std::string& type, const Value& record) {
    if (record.has("frame_str"))
        return SyncHooks::installed().calendarAnnotation(type, record);
    if (type == "note")
        onMediaAnnotation<Note>(record, EventType::ADD_NOTE);
    else
        onMediaAnnotation<ArrowItemVO>(record, EventType::ADD_ARROW);
}

// Changes nothing in the store. The record fills the text of a box, and it is the box's callback
// that dispatches RELOAD. Any action other than "add" gets the text about updated rights.
void onPermissions(const Value& record) {
    const RichText name = colored(ModelPushes::nameInLabel(record["userName"].text()), record["userColor"].toUint());
    const RichText what = record["action"].text() == "add"
                              ? RichText("has added you to a project. Select OK to accept.")
                              : RichText("has updated your user rights within his/her account. Press OK to apply "
                                         "changes.");
    Alert::show(name + " " + what + "\nThis action will exit you from an\nactive conference call.", &reload,
                PERMISSIONS_BOX);
}

void onReload(const Value&) {
    Alert::show("Your data have been changed. Press OK to reload quillbrook.", &reload);
}

// Both the file and the user must be known. The list of responders is edited for the selected file
// alone; for another file the record leaves a changed mark and the list stays as it was.
void onResponsibility(const Value& record) {
    const Ref<Task> task = DataBase::getTask(ChangeRecord::id(record, "taskId"));
    const Ref<User> user = DataBase::getUser(ChangeRecord::id(record, "userId"));
    if (!task || !user)
        return;
    if (!UnseenMarks::isSelectedTask(task))
        return UnseenMarks::markChanged(task);
    const std::string action = record["action"].text();
    if (action == "add") {
        DataManager::addUserToTaskResponders(task, {user->id, user->name(), user->color()});
        UnseenMarks::reportSeen(*task);
    } else if (action == "remove") {
        // Matched by user id, not by name or colour. A user who is not in the list ends the
        // handler here, without an event.
        const auto found = std::ranges::find(task->responders, user->id, &Responder::id);
        if (found == task->responders.end())
            return;
        task->responders.erase(found);
        // The vector was edited in place, which tells nobody, so the event is sent by hand.
        task->dispatch("responders");
    }
}

/// "accessGranted" or "accessRemoved" for a linked cloud store.
void onCloudAccess(const Value& record, bool User::*linked, EventName<> event) {
    const std::string action = record["action"].text();
    const Ref<User> user = UserInfo::user();
    // Other actions have to be turned away here, because the assignment below would read each of
    // them as a removal.
    if (!user || (action != "accessGranted" && action != "accessRemoved"))
        return;
    (*user).*linked = action == "accessGranted";
    Messenger::dispatchEvent(event);
}

void onCalendarRecord(const Value& record) {
    if (record["action"].text() == "add")
        SyncHooks::installed().calendarRecordCreated(record);
}

void onGoogle(const Value& record) {
    if (record["action"].text() == "add")
        SyncHooks::installed().googleRefreshToken(record["refreshToken"].text());
}

/// The pushes about a file that the store can only take once it holds the file.
constexpr std::array<std::string_view, 5> FILE_PUSHES{"comment", "file", "note", "arrow", "responsibility"};

/// A push about a file whose addition is being fetched waits until the file is there; notes on a calendar name none.
bool waitsForItsFile(const std::string& type, const Value& record) {
    const Id file = ChangeRecord::id(record, "taskId");
    // "task" is not in the list, because TaskController holds those records back itself.
    if (!file || std::ranges::find(FILE_PUSHES, type) == FILE_PUSHES.end())
        return false;
    // The record is captured by copy, since the caller's reference may be gone when the answer
    // comes. True also covers a fetch that a removal has dropped; the record is then discarded.
    return TaskController::holdWhileFetched(file, [type, record] { ModelPushes::apply(type, record); });
}

using Applier = std::function<void(const Value&)>;

const std::map<std::string, Applier, std::less<>>& appliers() {
    // Built on the first call and kept for the rest of the run. An "invite" record's content is
    // ignored: its arrival is enough to start a refresh.
    static const std::map<std::string, Applier, std::less<>> table{
        {"company", &CompanyController::doAction},
        {"project", &ProjectController::doAction},
        {"task", &TaskController::doAction},
        {"user", &UserController::doAction},
        {"comment", &CommentController::doAction},
        {"file", &onMediaStatus},
        {"note", [](const Value& record) { onAnnotation("note", record); }},
        {"arrow", [](const Value& record) { onAnnotation("arrow", record); }},
        {"permissions", &onPermissions},
        {"reload", &onReload},
        {"invite", [](const Value&) { DataManager::refreshAM(); }},
        {"responsibility", &onResponsibility},
        {"dropbox",
         [](const Value& record) {
             onCloudAccess(record, &User::is_dropbox_set, EventType::DROPBOX_ACCESS_MODE_CHANGE);
         }},
        {"box",
         [](const Value& record) { onCloudAccess(record, &User::is_box_set, EventType::BOX_ACCESS_MODE_CHANGE); }},
        {"calendarTask", &onCalendarRecord},
        {"google", &onGoogle},
    };
    return table;
}

} // namespace

void ModelPushes::apply(const std::string& type, const Value& record) {
    const auto& table = appliers();
    // The order of the tests matters: waitsForItsFile may park the record as a side effect, so it
    // is asked last, once the type is known and the data is a record.
    if (const auto found = table.find(type);
        found != table.end() && record.isRecord() && !waitsForItsFile(type, record))
        found->second(record);
}

// Searches for the last ")" so that brackets inside the name survive. For "id7 (Painter (2D))"
// open is 4 and close is 17, so 12 characters from position 5 give "Painter (2D)". A label with no
// such pair gives an empty string.
std::string ModelPushes::nameInLabel(const std::string& label) {
    const std::size_t open = label.find('(');
    const std::size_t close = label.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return {};
    return label.substr(open + 1, close - open - 1);
}

} // namespace qb
