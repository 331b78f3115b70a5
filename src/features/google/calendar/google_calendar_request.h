#pragma once

#include "base/value.h"

#include <optional>

namespace qb {

/// What one method of the Google Calendar client sends: the verb, the path below the API's address, the query after
/// the key and the JSON body. The ids in the data become path segments of their own and can lead nowhere else.
struct GoogleCalendarRequest {
    std::string verb;
    std::string path;
    /// Empty, or "&name=value" pieces that follow the key.
    std::string query;
    /// Empty for a request without a body.
    std::string body;
    /// The event methods also send "GData-Version".
    bool eventMethod = false;

    /// Nothing for an unknown method, or for an id that is missing or would change the path.
    static std::optional<GoogleCalendarRequest> make(std::string_view method, const Value& data);

    /// "summary" and "description", from those of the data's fields that have a value.
    static Value calendarBody(const Value& data);
    /// The members of a Google event that the data's fields give.
    static Value eventBody(const Value& data);
    /// A moment in the device's time zone, written as Google keeps it: as the same wall-clock time in UTC.
    static Value dateForm(double time, bool allDay);
    /// The whole id percent-encoded; nothing for the empty id, "." and "..".
    static std::optional<std::string> pathSegment(const std::string& id);
};

} // namespace qb
