#include "features/google/calendar/google_creation.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_task_event.h"
#include "features/google/google_calendar_service_manager.h"

namespace qb {

GoogleCreation::GoogleCreation(CalendarRecord record, std::string method, Value data, const Callback<>& onDone)
    : _record(std::move(record)), _method(std::move(method)), _data(std::move(data)), _onDone(onDone.retained()) {}

void GoogleCreation::build() {
    GoogleCalendarServiceManager::addMethod(_method, _data, {this, &GoogleCreation::onReply});
}

void GoogleCreation::onReply(const Value& reply) {
    const std::string googleId = reply["id"].text();
    if (googleId.empty())
        return std::exchange(_onDone, {})();
    _record.setGoogleCalendarId(googleId);
    if (_record.id() == 0)
        return std::exchange(_onDone, {})();
    amfService().addRequest(AMFServiceMethod::CALENDAR_CHANGE_TASK, {this, &GoogleCreation::onSaved}, {}, _record.id(),
                            Value::record({{"googleCalendarId", googleId}}));
}

void GoogleCreation::onSaved(const AMFResult& answer) {
    if (answer.ok()) {
        CalendarRecord saved = CalendarRecord::partial(_record.id());
        saved.setGoogleCalendarId(_record.googleCalendarId());
        const CalendarRecord stored = CalendarDataManager::update(saved);
        Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, stored ? stored : _record);
    }
    std::exchange(_onDone, {})();
}

} // namespace qb
