#include "features/google/calendar/google_creation.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_task_event.h"
#include "features/google/calendar/google_calendar_request.h"
#include "features/google/google_calendar_service_manager.h"

namespace qb {
namespace {

using Service = GoogleCalendarServiceManager;

bool isCalendar(std::string_view method) {
    return method == Service::METHOD_ADD_CALENDAR;
}

/// What Google holds of a record; a missing text reads as an empty one.
Value googleBody(std::string_view method, const Value& fields) {
    Value texts = fields.clone();
    for (const char* key : {"title", "description", "place"})
        texts.set(key, fields[key].text());
    return isCalendar(method) ? GoogleCalendarRequest::calendarBody(texts) : GoogleCalendarRequest::eventBody(texts);
}

} // namespace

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
    // Kept at once: a change made from now on finds the id, though the service is still to hear of it.
    CalendarRecord known = CalendarRecord::partial(_record.id());
    known.setGoogleCalendarId(googleId);
    catchUp(CalendarDataManager::update(known));
    // The user asked for none of this, and goes on working meanwhile: a press on the new item must not be lost to
    // the busy cursor.
    amfService().newRequest({.method = AMFServiceMethod::CALENDAR_CHANGE_TASK,
                             .params = {_record.id(), Value::record({{"googleCalendarId", googleId}})},
                             .onRequestComplete = {this, &GoogleCreation::onSaved},
                             .nonBlocking = true});
}

// A change made while Google was still creating the record found no id to send to, so Google still holds what it
// was first given.
void GoogleCreation::catchUp(const CalendarRecord& stored) {
    if (!stored || googleBody(_method, stored.fields()) == googleBody(_method, _data))
        return;
    Value data = stored.fields().clone();
    if (isCalendar(_method))
        return Service::addMethod(Service::METHOD_CHANGE_CALENDAR, data);
    data.set("googleEventId", stored.googleCalendarId());
    data.set("googleCalendarId", _data["googleCalendarId"]);
    Service::addMethod(Service::METHOD_CHANGE_EVENT, data);
}

void GoogleCreation::onSaved(const AMFResult& answer) {
    if (answer.ok()) {
        const CalendarRecord stored = CalendarDataManager::getCalendarTaskById(_record.id());
        Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASK_CHANGE, stored ? stored : _record);
    }
    std::exchange(_onDone, {})();
}

} // namespace qb
