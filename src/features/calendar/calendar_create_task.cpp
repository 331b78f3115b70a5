/*
 * Creates a plain calendar entry with the steps of CalendarCreation and adds the Google event at
 * the end.
 */
#include "features/calendar/calendar_create_task.h"

#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_mirror.h"

namespace qb {

CalendarCreateTask::CalendarCreateTask(CalendarRecord record, AllowGoogle allowGoogle, const Completion& onComplete)
    : CalendarCreation(std::move(record), onComplete, allowGoogle) {}

void CalendarCreateTask::mirror() {
    const CalendarMirror& google = CalendarMirror::installed();
    const CalendarRecord calendar = CalendarDataManager::getWorkspaceCalendar(_record);
    if (!google.active() || !calendar || calendar.googleCalendarId().empty() || !google.createEvent)
        return finish();
    // Set just before the Google request and only when one is made; the field stays on _record, so
    // the steps after the request see it as well.
    _record.set("projectId", _record.parentId());
    google.createEvent(_record, calendar.googleCalendarId(), {this, &CalendarCreateTask::finish});
}

} // namespace qb
