/*
 * Carries a new calendar record through a chain of steps, each started by the one before. `build`
 * sends the fields, `onStored` merges the answer into `_record` and stores it, and the virtual
 * `linkFolder` leads on to `announce`. After that comes `mirror` or, without Google, `finish`,
 * which notifies the other users and completes the operation. A refusal in `onStored` ends the
 * chain early, with a status message and no completion.
 */
#include "features/calendar/calendar_creation.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/calendar_task_notice.h"
#include "features/navigator/data_menu.h"
#include "features/workplace/remind_manager.h"
#include "model/places/place.h"

namespace qb {

CalendarCreation::CalendarCreation(CalendarRecord record, const Completion& onComplete, AllowGoogle allowGoogle)
    : CalendarOperation(onComplete), _record(std::move(record)), _allowGoogle(allowGoogle) {}

void CalendarCreation::build() {
    amfService().addRequest(AMFServiceMethod::CALENDAR_ADD_TASKS, {this, &CalendarCreation::onStored}, {},
                            Value::list({_record.fields()}));
}

void CalendarCreation::onStored(const AMFResult& answer) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    // One record was sent, so only the first entry of the answer counts. Without an id it could
    // not be stored, and the chain stops.
    const CalendarRecord stored(answer.data[std::size_t{0}]);
    if (!stored || stored.id() == 0)
        return;
    _record.merge(stored);
    CalendarDataManager::store(_record);
    linkFolder();
}

void CalendarCreation::linkExisting(const Ref<Place>& place) {
    if (place->isCalendar)
        return announce();
    const bool isCompany = place->itemType == DataType::COMPANY;
    // Set before the answer arrives, so that another creation for this place meanwhile goes
    // straight to `announce`; `onShown` takes it back on a refusal.
    place->isCalendar = true;
    amfService().addRequest(
        isCompany ? AMFServiceMethod::CHANGE_COMPANY_SHOW_STATE : AMFServiceMethod::CHANGE_PROJECT_SHOW_STATE,
        {this, [this, place](const AMFResult& answer) { onShown(place, answer); }}, {}, place->id, true, true);
}

void CalendarCreation::onShown(const Ref<Place>& place, const AMFResult& answer) {
    if (answer.ok()) {
        place->isFile = true;
    } else {
        place->isCalendar = false;
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    }
    // Reached after a refusal too: the record itself is already stored, and only the listing of
    // its place failed.
    refreshNavigatorAndAnnounce();
}

void CalendarCreation::refreshNavigatorAndAnnounce() {
    DataMenu::refreshLevels();
    announce();
}

void CalendarCreation::withdraw(const AMFResult& refusal) {
    AMFServiceStatus::showStatus(refusal.statusCode, refusal.statusMessage);
    CalendarDataManager::remove({_record.id()});
    amfService().addRequest(AMFServiceMethod::CALENDAR_REMOVE_TASKS, {}, {}, Value::list({_record.id()}));
}

void CalendarCreation::announce() {
    RemindManager::follow(_record.fields());
    Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASKS_ADD, CalendarRecords{_record});
    if (_allowGoogle == AllowGoogle::YES)
        mirror();
    else
        finish();
}

void CalendarCreation::finish() {
    CalendarTaskNotice::sendAdd(_record);
    complete(_record);
}

} // namespace qb
