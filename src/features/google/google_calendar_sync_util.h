#pragma once

#include "features/calendar/calendar_record.h"

namespace qb {

/// One pull of a Google calendar into a workspace calendar: records whose events are gone are deleted, those that
/// differ are updated, and each unknown event becomes a project bar. Nothing of it is sent back to Google.
///
/// It follows the pages of the event list and merges only once every page has come; a failed page changes nothing.
class GoogleCalendarSyncUtil : public Object {
public:
    /// While a pull of that calendar is under way, gives that one and starts no other.
    static Ref<GoogleCalendarSyncUtil> sync(const CalendarRecord& calendar, const std::string& googleCalendarId);

    GoogleCalendarSyncUtil(CalendarRecord calendar, std::string googleCalendarId);

    /// Pages that are still to come are not merged.
    void kill() { _calendar = {}; }

    /// A moment of a Google "start" or "end": its local wall-clock fields, whatever offset follows them; a day
    /// alone is its local midnight. Not a number when it holds neither.
    static double timeOf(const Value& member);
    /// The end of an event as a record holds it: for a whole-day event, the local midnight of its last day, since
    /// Google names the day after.
    static double endOf(const Value& event);

private:
    void build() override;
    void requestPage(const std::string& pageToken);
    void onPage(const Value& reply);
    void deleteVanished();
    void mergeEvents();
    void mergeEvent(const Value& event);
    bool copyEvent(const Value& event, CalendarRecord& record) const;
    void createProject(const Value& event);

    CalendarRecord _calendar;
    std::string _googleCalendarId;
    /// The records that had an event when the pull began. One that got its event later may be missing from the pages.
    std::vector<Id> _mirrored;
    std::vector<Value> _events;
    std::vector<std::string> _pageTokens;
};

} // namespace qb
