/*
 * Supplies the steps of a calendar's creation that concern its workspace and its Google copy.
 * linkFolder() takes an existing company or asks the service for a new one; in the second case
 * onCompany() writes the company's id into the calendar record with another request, and
 * onLinked() resumes the sequence of the base class. mirror() makes the Google calendar, or
 * finishes at once when there is nothing to make it with.
 */
#include "features/calendar/calendar_create_calendar.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_mirror.h"
#include "features/calendar/calendar_task_event.h"
#include "features/sync/company_controller.h"
#include "model/data_base.h"
#include "model/places/company.h"

namespace qb {

CalendarCreateCalendar::CalendarCreateCalendar(CalendarRecord record, const Completion& onComplete,
                                               AllowGoogle allowGoogle, CreateFolder createFolder)
    : CalendarCreation(std::move(record), onComplete, allowGoogle), _createFolder(createFolder) {}

void CalendarCreateCalendar::linkFolder() {
    // A target id that the local store does not know falls through, and a new company is made.
    if (_record.targetType() == DataType::COMPANY && _record.targetId() > 0)
        if (const Ref<Company> company = DataBase::getCompany(_record.targetId()))
            return linkExisting(company);
    const bool listedAmongFiles = _createFolder == CreateFolder::YES;
    // Title first and parent second, the reverse of the order ADD_PROJECT takes in
    // CalendarCreateProject.
    amfService().addRequest(AMFServiceMethod::ADD_COMPANY, {this, &CalendarCreateCalendar::onCompany}, {},
                            _record.title(), _record.parentId(), false, listedAmongFiles, true);
}

void CalendarCreateCalendar::onCompany(const AMFResult& answer) {
    const Ref<Company> company = answer.data.as<Company>();
    if (!answer.ok() || !company)
        return withdraw(answer);
    // The company enters the local stores before the record that points to it is updated, so the
    // link can be resolved when the change is announced.
    CompanyController::addCompany(company);
    // Only the id, the target and the first flag are sent, so the service's other fields are not
    // overwritten with the values held here.
    CalendarRecord link = CalendarRecord::partial(_record.id());
    link.setTarget(DataType::COMPANY, company->id);
    link.setIsFirst(true);
    amfService().addRequest(AMFServiceMethod::CALENDAR_CHANGE_TASK, {this, &CalendarCreateCalendar::onLinked}, {},
                            _record.id(), link.fields());
}

void CalendarCreateCalendar::onLinked(const AMFResult& answer) {
    if (answer.ok()) {
        CalendarDataManager::update(CalendarRecord(answer.data));
        Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, _record);
    } else {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    }
    // Runs after a failed link too: the calendar and the company both exist by then, so the user
    // sees the error and the creation goes on.
    refreshNavigatorAndAnnounce();
}

void CalendarCreateCalendar::mirror() {
    const CalendarMirror& google = CalendarMirror::installed();
    if (!google.active() || !google.createCalendar)
        return finish();
    google.createCalendar(_record, {this, &CalendarCreateCalendar::finish});
}

} // namespace qb
