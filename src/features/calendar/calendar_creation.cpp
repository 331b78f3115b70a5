#include "features/calendar/calendar_creation.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/calendar_task_notice.h"
#include "features/workplace/remind_manager.h"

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
    const CalendarRecord stored(answer.data[std::size_t{0}]);
    if (!stored || stored.id() == 0)
        return;
    _record.merge(stored);
    CalendarDataManager::store(_record);
    linkFolder();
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
