#pragma once

namespace qb {

/// Puts the Google Calendar client behind the calendar operations, for as long as a Google account is linked.
class GoogleCalendarMirror {
public:
    GoogleCalendarMirror() = delete;

    static void install();
    static void uninstall();
};

} // namespace qb
