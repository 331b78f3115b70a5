#pragma once

#include "base/callback.h"
#include "base/value.h"

namespace qb {

/// The one path to the Google Calendar API: a first-in first-out queue with one request in flight.
class GoogleCalendarServiceManager {
public:
    GoogleCalendarServiceManager() = delete;

    static constexpr const char* METHOD_ADD_CALENDAR = "addCalendar";
    static constexpr const char* METHOD_CHANGE_CALENDAR = "changeCalendar";
    static constexpr const char* METHOD_ADD_EVENT_TO_CALENDAR = "addEventToCalendar";
    static constexpr const char* METHOD_CHANGE_EVENT = "changeEvent";
    static constexpr const char* METHOD_DELETE_EVENT_FROM_CALENDAR = "deleteEventFromCalendar";
    static constexpr const char* METHOD_GET_CALENDAR_EVENTS = "getCalendarEvents";

    /// Gets the reply's document, the empty text for an empty body, or a record of `error` alone for a failure.
    using ReplyHandler = Callback<const Value&>;

    /// `data` has the fields of a calendar record, with the calendar in `googleCalendarId`, the event in
    /// `googleEventId`, and perhaps a `pageToken`. Without an access token, `onReply` gets undefined at once.
    static void addMethod(std::string_view method, const Value& data, const ReplyHandler& onReply = {});
    /// Drops all requests unheard.
    static void kill();
};

} // namespace qb
