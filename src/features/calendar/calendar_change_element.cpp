/*
 * Sends a changed calendar record to the service and carries the saved result to the places that
 * depend on it. The steps run in a chain: build() sends the request, onAnswer() stores the answer
 * or reverts, onSaved() announces it, renames the folder and starts the Google change, and
 * finish() notifies other users and completes. From onSaved() on, _record is the stored record and
 * no longer the one the caller gave.
 */
#include "features/calendar/calendar_change_element.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_mirror.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/calendar_task_notice.h"
#include "features/sync/company_controller.h"
#include "features/sync/project_controller.h"
#include "features/workplace/remind_manager.h"
#include "model/data_base.h"
#include "model/places/company.h"
#include "model/places/project.h"

namespace qb {

CalendarChangeElement::CalendarChangeElement(CalendarRecord record, AllowGoogle allowGoogle,
                                             const Completion& onComplete)
    : CalendarOperation(onComplete), _record(std::move(record)), _allowGoogle(allowGoogle) {}

// The service merges what is given into what it stores, so a partial record, or one rebuilt from a view without
// its Google id or parent, is saved whole; the steps after the answer go by the stored record.
void CalendarChangeElement::build() {
    amfService().addRequest(AMFServiceMethod::CALENDAR_CHANGE_TASK, {this, &CalendarChangeElement::onAnswer}, {},
                            _record.id(), _record.fieldsWithoutAnnotations());
}

void CalendarChangeElement::onAnswer(const AMFResult& answer) {
    if (!answer.ok()) {
        // A refused change is rolled back in the store, and the restored record is announced so
        // that views drop the values they already show. The chain ends here, and finish() is not
        // reached.
        if (const CalendarRecord restored = CalendarDataManager::revert(_record.id()))
            Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, restored);
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    onSaved(CalendarDataManager::update(CalendarRecord(answer.data)));
}

void CalendarChangeElement::onSaved(const CalendarRecord& stored) {
    // With no stored record there is nothing for the later steps to go by, so reminders, folder,
    // Google copy and notice are all left alone.
    if (!stored)
        return;
    // Must come before renameFolder() and finish(), which read _record and may need a title,
    // target or parent that a partial record lacked.
    _record = stored;
    RemindManager::follow(stored.fields());
    Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, stored);
    renameFolder();
    const CalendarMirror& google = CalendarMirror::installed();
    const CalendarRecord calendar = CalendarDataManager::getWorkspaceCalendar(stored);
    // Each way out of this method from here on leads to finish() once, either directly or as the
    // callback of the Google request, so the notice waits for that request.
    if (_allowGoogle == AllowGoogle::NO || !google.active() || !calendar || calendar.googleCalendarId().empty())
        return finish();
    // A workspace calendar matches a whole Google calendar, any other record an event inside one.
    // A hook that is not installed tests false and falls through to finish().
    if (stored.isWorkspaceCalendar() && google.changeCalendar)
        return google.changeCalendar(stored, {this, &CalendarChangeElement::finish});
    if (!stored.isWorkspaceCalendar() && google.changeEvent)
        return google.changeEvent(stored, calendar.googleCalendarId(), {this, &CalendarChangeElement::finish});
    finish();
}

// The folder that the record stands for carries the record's title, a workspace as a project does.
void CalendarChangeElement::renameFolder() {
    const std::string& title = _record.title();
    if (_record.targetType() == DataType::PROJECT) {
        const Ref<Project> project = DataBase::getProject(_record.targetId());
        // An equal name sends nothing, so a change of dates or colour alone does not cause a
        // folder request.
        if (!project || project->name() == title)
            return;
        // The local project is renamed at once; the request has no callback, so the chain does not
        // wait for its answer.
        ProjectController::changeProject(project, title);
        amfService().addRequest(AMFServiceMethod::UPDATE_PROJECT, {}, {}, project->id, title);
        return;
    }
    if (_record.targetType() != DataType::COMPANY)
        return;
    const Ref<Company> company = DataBase::getCompany(_record.targetId());
    if (!company || company->name() == title)
        return;
    CompanyController::changeCompany(company, title);
    amfService().addRequest(AMFServiceMethod::UPDATE_COMPANY, {}, {}, company->id, title);
}

void CalendarChangeElement::finish() {
    CalendarTaskNotice::sendChange(_record);
    complete(_record);
}

} // namespace qb
