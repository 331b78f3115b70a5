/*
 * Deletes calendar records with all their descendants, then deals with the linked folders and the
 * Google events. The records leave the store before the service is asked, and `onAnswer` either
 * puts them back or announces the removal. After that two queues are worked off one request at a
 * time, first `_folders` and then `_googleEvents`, with each answer starting the next request. The
 * operation completes when the Google queue is empty or the mirror is not to be used.
 * `askAndDelete` is the way in that first asks about the folders.
 */
#include "features/calendar/calendar_delete_tasks_or_projects.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "base/rich_text.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_mirror.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/calendar_task_notice.h"
#include "features/navigator/data_menu.h"
#include "features/sync/company_controller.h"
#include "features/sync/project_controller.h"
#include "features/workplace/remind_manager.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "ui/windows/dialog.h"

namespace qb {
namespace {

constexpr int FOLDER_QUESTION_WIDTH = 250;

} // namespace

CalendarDeleteTasksOrProjects::CalendarDeleteTasksOrProjects(const CalendarRecords& records, AllowGoogle allowGoogle,
                                                             RemoveFolders removeFolders, const Completion& onComplete)
    : CalendarOperation(onComplete), _records(records), _allowGoogle(allowGoogle), _removeFolders(removeFolders) {}

void CalendarDeleteTasksOrProjects::build() {
    _records = CalendarDataManager::withDescendants(_records);
    noteGoogleEvents();
    // The annotations live in the store's entries and vanish with them, so copies are kept for
    // `restore`. This has to come before the removal below.
    for (const CalendarRecord& record : _records)
        if (const CalendarAnnotations* drawn = CalendarDataManager::annotations(record.id()))
            _annotations[record.id()] = *drawn;
    CalendarDataManager::remove(ids());
    amfService().addRequest(AMFServiceMethod::CALENDAR_REMOVE_TASKS, {this, &CalendarDeleteTasksOrProjects::onAnswer},
                            {}, ids());
}

// Looked up before the records leave the store, since the workspace calendar may be among them.
void CalendarDeleteTasksOrProjects::noteGoogleEvents() {
    for (const CalendarRecord& record : _records) {
        if (record.isWorkspaceCalendar() || record.googleCalendarId().empty())
            continue;
        // An event is addressed by two ids, that of its workspace calendar and its own. Without
        // the first there is nothing to delete at Google, and the record is left out of the queue.
        if (const CalendarRecord calendar = CalendarDataManager::getWorkspaceCalendar(record);
            calendar && !calendar.googleCalendarId().empty())
            _googleEvents.push_back({calendar.googleCalendarId(), record.googleCalendarId()});
    }
}

// Reminders, screens and other users hear of the deletion only from here on, so a refusal needs no
// more than `restore` and the status message.
void CalendarDeleteTasksOrProjects::onAnswer(const AMFResult& answer) {
    if (!answer.ok()) {
        restore();
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    for (const CalendarRecord& record : _records)
        RemindManager::removeRemind(record.id());
    Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, ids());
    CalendarTaskNotice::sendRemove(ids());
    // Only records that stand for a workspace or project have a folder to deal with. A place that
    // can no longer be found is passed over.
    for (const CalendarRecord& record : _records)
        if (record.targetType() == DataType::COMPANY || record.targetType() == DataType::PROJECT)
            if (const Ref<Place> place =
                    CalendarDataManager::getTargetFromTypeAndId(record.targetType(), record.targetId());
                place && handlesFolder(*place))
                _folders.push_back(place);
    nextFolder();
}

// A folder listed neither among the files nor among the calendars is left alone, unless the folders go too.
bool CalendarDeleteTasksOrProjects::handlesFolder(const Place& folder) const {
    return _removeFolders == RemoveFolders::YES || folder.isFile || folder.isCalendar;
}

void CalendarDeleteTasksOrProjects::restore() {
    for (const CalendarRecord& record : _records) {
        // The record is no longer in the store, so this adds it anew at the end of the list. The
        // saved annotations then replace those that `store` drew from the fields.
        CalendarDataManager::store(record);
        if (CalendarAnnotations* drawn = CalendarDataManager::annotations(record.id()))
            *drawn = _annotations[record.id()];
    }
}

void CalendarDeleteTasksOrProjects::nextFolder() {
    if (_folders.empty())
        return deleteNextGoogleEvent();
    const Ref<Place>& folder = _folders.front();
    const bool isCompany = folder->itemType == DataType::COMPANY;
    // A folder that is not listed among the files would be listed nowhere once its calendar is
    // gone, so it is deleted even with `RemoveFolders::NO`. With `NO` and `isFile` set, it only
    // leaves the calendars. One flag is enough to remember the choice for `onFolderAnswer`, since
    // a single request is under way at a time.
    _deletesFolder = _removeFolders == RemoveFolders::YES || !folder->isFile;
    if (_deletesFolder)
        return amfService().addRequest(isCompany ? AMFServiceMethod::REMOVE_COMPANY : AMFServiceMethod::REMOVE_PROJECT,
                                       {this, &CalendarDeleteTasksOrProjects::onFolderAnswer}, {}, folder->id);
    amfService().addRequest(isCompany ? AMFServiceMethod::CHANGE_COMPANY_SHOW_STATE
                                      : AMFServiceMethod::CHANGE_PROJECT_SHOW_STATE,
                            {this, &CalendarDeleteTasksOrProjects::onFolderAnswer}, {}, folder->id, true, false);
}

void CalendarDeleteTasksOrProjects::onFolderAnswer(const AMFResult& answer) {
    // A refusal ends the chain: the remaining folders and the Google events are not processed, and
    // the completion is not called. The records stay deleted.
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    // A copy of the reference, not an alias as in `nextFolder`, because the queue's own element is
    // gone after the next line.
    const Ref<Place> folder = _folders.front();
    _folders.pop_front();
    if (!_deletesFolder) {
        folder->isCalendar = false;
        DataMenu::updateMenu();
    } else if (const Ref<Company> company = folder.as<Company>())
        CompanyController::removeCompany(company);
    else if (const Ref<Project> project = folder.as<Project>())
        ProjectController::removeProject(project);
    nextFolder();
}

// Serves as its own callback: each answer leads back here for the next event. The conditions are
// checked anew every time, so a mirror that is no longer active ends the queue and still completes
// the operation.
void CalendarDeleteTasksOrProjects::deleteNextGoogleEvent() {
    const CalendarMirror& google = CalendarMirror::installed();
    if (_googleEvents.empty() || _allowGoogle == AllowGoogle::NO || !google.active() || !google.deleteEvent) {
        complete(_records);
        return;
    }
    const GoogleEvent event = _googleEvents.front();
    _googleEvents.pop_front();
    google.deleteEvent(event.calendarId, event.eventId, {this, &CalendarDeleteTasksOrProjects::deleteNextGoogleEvent});
}

std::vector<Id> CalendarDeleteTasksOrProjects::ids() const {
    return mapped(_records, &CalendarRecord::id);
}

void CalendarDeleteTasksOrProjects::askAndDelete(Object* owner, const CalendarRecords& records, int linkedFolders) {
    if (records.empty())
        return;
    // Holds its own copy of the records, since the dialog may be answered long after the caller's
    // list is gone.
    const auto remove = [records](RemoveFolders removeFolders) {
        make<CalendarDeleteTasksOrProjects>(records, AllowGoogle::YES, removeFolders);
    };
    // `linkedFolders` is the caller's count and decides only whether to ask and in which words.
    // Once the flag is set by a "No", later deletions skip the question and go on as if "No" had
    // been chosen again.
    if (linkedFolders == 0 || Dialog::isDeletedDialog)
        return remove(RemoveFolders::NO);
    const std::string question = linkedFolders == 1 ? std::string("Delete attached Folder to this Project Calendar?")
                                                    : concat("Delete the ", linkedFolders, " linked folders?");
    Dialog::show(escaped(question), {owner, [remove] { remove(RemoveFolders::YES); }},
                 {owner,
                  [remove] {
                      Dialog::isDeletedDialog = true;
                      remove(RemoveFolders::NO);
                  }},
                 {.width = FOLDER_QUESTION_WIDTH, .okLabel = "Yes", .cancelLabel = "No"});
}

} // namespace qb
