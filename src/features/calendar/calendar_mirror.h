#pragma once

#include "base/callback.h"
#include "features/calendar/calendar_record.h"

#include <functional>

namespace qb {

/// How the calendar operations reach a linked Google calendar. The Google link fills this in; while it is empty,
/// nothing is mirrored and every operation goes straight on.
struct CalendarMirror {
    std::function<bool()> isSignedIn;
    /// Each ends in the callback, also when Google refused.
    std::function<void(const CalendarRecord& record, const std::string& googleCalendarId, const Callback<>& onDone)>
        createEvent;
    std::function<void(const CalendarRecord& record, const std::string& googleCalendarId, const Callback<>& onDone)>
        changeEvent;
    std::function<void(const std::string& googleCalendarId, const std::string& eventId, const Callback<>& onDone)>
        deleteEvent;
    std::function<void(const CalendarRecord& calendar, const Callback<>& onDone)> createCalendar;
    std::function<void(const CalendarRecord& calendar, const Callback<>& onDone)> changeCalendar;

    bool active() const { return isSignedIn && isSignedIn(); }

    /// The one in use.
    static CalendarMirror& installed();
};

} // namespace qb
