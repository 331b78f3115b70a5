/*
 * Supplies the steps of a project bar's creation that concern its project and its Google copy.
 * linkFolder() takes an existing project or requests one; onProject() adds the new project to its
 * company and sends the link, and onLinked() announces the bar whether or not the link was saved.
 * mirror() adds an event to the Google calendar of the workspace that the bar belongs to, so
 * unlike the calendar's version it needs that calendar's Google id.
 */
#include "features/calendar/calendar_create_project.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_mirror.h"
#include "features/calendar/calendar_task_event.h"
#include "features/sync/project_controller.h"
#include "model/data_base.h"
#include "model/places/company.h"
#include "model/places/project.h"

namespace qb {

CalendarCreateProject::CalendarCreateProject(CalendarRecord record, const Completion& onComplete,
                                             AllowGoogle allowGoogle, CreateFolder createFolder)
    : CalendarCreation(std::move(record), onComplete, allowGoogle), _createFolder(createFolder) {}

void CalendarCreateProject::linkFolder() {
    // Both conditions and the lookup must hold to reuse a project; a target id that is not in the
    // local store leads to a new one.
    if (_record.targetType() == DataType::PROJECT && _record.targetId() > 0)
        if (const Ref<Project> project = DataBase::getProject(_record.targetId()))
            return linkExisting(project);
    const bool listedAmongFiles = _createFolder == CreateFolder::YES;
    // Parent first and title second, the reverse of ADD_COMPANY.
    amfService().addRequest(AMFServiceMethod::ADD_PROJECT, {this, &CalendarCreateProject::onProject}, {},
                            _record.parentId(), _record.title(), false, listedAmongFiles, true);
}

void CalendarCreateProject::onProject(const AMFResult& answer) {
    const Ref<Project> project = answer.data.as<Project>();
    const Ref<Company> company = DataBase::getCompany(_record.parentId());
    if (!answer.ok() || !project)
        return withdraw(answer);
    // The project has been made, but its company is not in the local store, so there is nothing to
    // add it to here. The bar is announced without the link request.
    if (!company)
        return announce();
    ProjectController::addOwnProject(project, company);
    // A partial record carries just the id and the link, which leaves title, dates and the rest as
    // the service has them.
    CalendarRecord link = CalendarRecord::partial(_record.id());
    link.setTarget(DataType::PROJECT, project->id);
    link.setIsFirst(true);
    amfService().addRequest(AMFServiceMethod::CALENDAR_CHANGE_TASK, {this, &CalendarCreateProject::onLinked}, {},
                            _record.id(), link.fields());
}

void CalendarCreateProject::onLinked(const AMFResult& answer) {
    if (answer.ok()) {
        CalendarDataManager::update(CalendarRecord(answer.data));
        // Listeners get _record, the object this operation holds, after the store has taken in the
        // service's answer.
        Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, _record);
    } else {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    }
    announce();
}

void CalendarCreateProject::mirror() {
    const CalendarMirror& google = CalendarMirror::installed();
    const CalendarRecord calendar = CalendarDataManager::getWorkspaceCalendar(_record);
    // Without a Google id on the workspace calendar there is no place for the event, so creation
    // ends without a copy.
    if (!google.active() || !calendar || calendar.googleCalendarId().empty() || !google.createEvent)
        return finish();
    google.createEvent(_record, calendar.googleCalendarId(), {this, &CalendarCreateProject::finish});
}

} // namespace qb
