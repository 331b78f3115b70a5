#pragma once

#include "features/calendar/calendar_record.h"

namespace qb {

/// One pull of a Google calendar into a workspace calendar: records whose events are gone are deleted, those that
/// differ are updated, and each unknown event becomes a project bar. Nothing of it is sent back to Google.
class GoogleCalendarSyncUtil : public Object {
public:
    /// While a pull of that calendar is under way, gives that one and starts no other.
    static Ref<GoogleCalendarSyncUtil> sync(const CalendarRecord& calendar, const std::string& googleCalendarId);

    GoogleCalendarSyncUtil(CalendarRecord calendar, std::string googleCalendarId);

    /// Pages that are still to come are not merged.
    void kill() { _calendar = {}; }

private:
    void build() override;
    void requestPage(const std::string& pageToken);
    void onPage(const Value& reply);
    void deleteVanished();
    void mergeEvents();

    CalendarRecord _calendar;
    std::string _googleCalendarId;
    /// The records that had an event when the pull began. One that got its event later may be missing from the pages.
    CalendarRecords _mirrored;
    std::vector<Value> _events;
    std::vector<std::string> _pageTokens;
};

} // namespace qb
