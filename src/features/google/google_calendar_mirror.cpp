#include "features/google/google_calendar_mirror.h"

#include "features/calendar/calendar_mirror.h"
#include "features/google/calendar/google_creation.h"
#include "features/google/google_calendar_service_manager.h"
#include "features/google/google_manager.h"

namespace qb {
namespace {

using Service = GoogleCalendarServiceManager;

void whenAnswered(std::string_view method, const Value& data, const Callback<>& onDone) {
    Service::addMethod(method, data, [onDone = onDone.retained()](const Value&) { onDone(); });
}

void createEvent(const CalendarRecord& record, const std::string& googleCalendarId, const Callback<>& onDone) {
    Value data = record.fields().clone();
    data.set("googleCalendarId", googleCalendarId);
    make<GoogleCreation>(record, Service::METHOD_ADD_EVENT_TO_CALENDAR, data, onDone);
}

void createCalendar(const CalendarRecord& calendar, const Callback<>& onDone) {
    const Value data = Value::record({{"title", calendar.title()}, {"description", calendar.description()}});
    make<GoogleCreation>(calendar, Service::METHOD_ADD_CALENDAR, data, onDone);
}

void changeEvent(const CalendarRecord& record, const std::string& googleCalendarId, const Callback<>& onDone) {
    if (record.googleCalendarId().empty())
        return onDone();
    Value data = record.fields().clone();
    data.set("googleEventId", record.googleCalendarId());
    data.set("googleCalendarId", googleCalendarId);
    whenAnswered(Service::METHOD_CHANGE_EVENT, data, onDone);
}

void changeCalendar(const CalendarRecord& calendar, const Callback<>& onDone) {
    whenAnswered(Service::METHOD_CHANGE_CALENDAR, calendar.fields(), onDone);
}

void deleteEvent(const std::string& googleCalendarId, const std::string& eventId, const Callback<>& onDone) {
    const Value data = Value::record({{"googleCalendarId", googleCalendarId}, {"googleEventId", eventId}});
    whenAnswered(Service::METHOD_DELETE_EVENT_FROM_CALENDAR, data, onDone);
}

} // namespace

void GoogleCalendarMirror::install() {
    CalendarMirror::installed() = {
        .isSignedIn = &GoogleManager::isLinked,
        .createEvent = &createEvent,
        .changeEvent = &changeEvent,
        .deleteEvent = &deleteEvent,
        .createCalendar = &createCalendar,
        .changeCalendar = &changeCalendar,
    };
}

void GoogleCalendarMirror::uninstall() {
    CalendarMirror::installed() = {};
}

} // namespace qb
