/*
 * Checks how a method name and a record's fields become an HTTP request for Google Calendar, and
 * how times in Google's events become local times. GoogleCalendarRequest::make yields the verb,
 * path, query and body, or nothing if the method is unknown or a needed id is unusable.
 * GoogleCalendarSyncUtil reads the other way. No request is sent here; the tests look at the
 * values alone.
 */
#include "base/date.h"
#include "base/json.h"
#include "features/google/calendar/google_calendar_request.h"
#include "features/google/google_calendar_sync_util.h"
#include "support/environment.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

// The month counts from 0, as in Date: local(2015, 2, 1) is midnight on 1 March 2015, in the time
// zone in force at the call.
double local(int year, int month, int day, int hours = 0, int minutes = 0, int seconds = 0) {
    return Date::local(year, month, day, hours, minutes, seconds).time();
}

// Holds just the two ids that the paths need. The "@" in the calendar id shows whether ids are
// escaped.
Value eventData() {
    return Value::record({{"googleCalendarId", "team@group.calendar.google.com"}, {"googleEventId", "ev1"}});
}

TEST(GoogleCalendarRequest, EachMethodHasItsVerbPathAndHeaders) {
    // One row for each method, with the request that it must give; eventMethod is false for the
    // two methods that act on a calendar itself.
    const struct {
        const char* method;
        const char* verb;
        const char* path;
        bool eventMethod;
        bool body;
    } cases[] = {
        {"addCalendar", "POST", "/calendar/v3/calendars", false, true},
        {"changeCalendar", "PATCH", "/calendar/v3/calendars/team%40group.calendar.google.com", false, true},
        {"addEventToCalendar", "POST", "/calendar/v3/calendars/team%40group.calendar.google.com/events", true, true},
        {"changeEvent", "PATCH", "/calendar/v3/calendars/team%40group.calendar.google.com/events/ev1", true, true},
        {"deleteEventFromCalendar", "DELETE", "/calendar/v3/calendars/team%40group.calendar.google.com/events/ev1",
         true, false},
        {"getCalendarEvents", "GET", "/calendar/v3/calendars/team%40group.calendar.google.com/events", true, false},
    };
    for (const auto& expected : cases) {
        const auto request = GoogleCalendarRequest::make(expected.method, eventData());
        ASSERT_TRUE(request) << expected.method;
        EXPECT_EQ(request->verb, expected.verb) << expected.method;
        EXPECT_EQ(request->path, expected.path) << expected.method;
        EXPECT_EQ(request->eventMethod, expected.eventMethod) << expected.method;
        EXPECT_EQ(!request->body.empty(), expected.body) << expected.method;
        EXPECT_EQ(request->query, "") << expected.method;
    }
    // An unknown method name gives no request at all, rather than one with an empty path.
    EXPECT_FALSE(GoogleCalendarRequest::make("listCalendars", eventData()));
}

TEST(GoogleCalendarRequest, IdsStayOneSegmentOfThePath) {
    EXPECT_EQ(GoogleCalendarRequest::pathSegment("a@b.c"), "a%40b.c");
    // Slashes, "?" and "#" are escaped too, so an id cannot add path steps or start a query.
    EXPECT_EQ(GoogleCalendarRequest::pathSegment("../../users/me?x=1#y"), "..%2f..%2fusers%2fme%3fx%3d1%23y");
    // Dots need no escaping, so "." and ".." would pass unchanged and be read as steps within the
    // path; an empty id would leave a segment out. They are refused instead.
    for (const char* refused : {"", ".", ".."})
        EXPECT_FALSE(GoogleCalendarRequest::pathSegment(refused)) << refused;

    Value data = eventData();
    data.set("googleEventId", "..");
    EXPECT_FALSE(GoogleCalendarRequest::make("deleteEventFromCalendar", data));
    // Without a calendar id there is no path to build, so there is no request.
    EXPECT_FALSE(GoogleCalendarRequest::make("getCalendarEvents", Value::record()));
    data.set("pageToken", "p&2");
    // The event id is still "..", but listing events does not use it and so succeeds. The leading
    // "&" lets the token follow another query parameter.
    EXPECT_EQ(GoogleCalendarRequest::make("getCalendarEvents", data)->query, "&pageToken=p%262");
}

TEST(GoogleCalendarRequest, AnAllDayRecordEndsOnTheDayAfterItsLast) {
    Value data = eventData();
    data.set("title", "Shoot");
    data.set("place", "Hall");
    data.set("startDate", local(2015, 2, 1));
    // The last day is 3 March, up to its final second. Google's end date is exclusive, so 4 March
    // must be sent.
    data.set("endDate", local(2015, 2, 3, 23, 59, 59));
    data.set("allday", "1");
    const Value body = parseJson(GoogleCalendarRequest::make("addEventToCalendar", data)->body);
    EXPECT_EQ(body["summary"].text(), "Shoot");
    EXPECT_EQ(body["location"].text(), "Hall");
    // A field that the record lacks is left out of the body.
    EXPECT_FALSE(body.has("description"));
    EXPECT_EQ(body["start"]["date"].text(), "2015-03-01");
    EXPECT_EQ(body["end"]["date"].text(), "2015-03-04");
    EXPECT_TRUE(body["end"]["dateTime"].isNull());
    EXPECT_EQ(body["end"]["timeZone"].text(), "UTC");
}

// The clocks go forward on 8 March 2026 there: the day after is a calendar day, not 24 hours, either way.
TEST(GoogleCalendarRequest, AnAllDayEndCrossesTheChangeOfTheClocksByOneCalendarDay) {
    // Must stand before the calls of local(), which compute in the zone then in force.
    const test::TimeZone zone("America/Los_Angeles");
    Value data = eventData();
    data.set("startDate", local(2026, 2, 7));
    data.set("endDate", local(2026, 2, 7, 23, 59, 59));
    data.set("allday", true);
    // Adding 24 hours to 23:59:59 on 7 March would give 00:59:59 on 9 March, because the night
    // loses an hour. The right end is 8 March.
    EXPECT_EQ(GoogleCalendarRequest::eventBody(data)["end"]["date"].text(), "2026-03-08");
    data.set("endDate", local(2026, 2, 8));
    EXPECT_EQ(GoogleCalendarRequest::eventBody(data)["end"]["date"].text(), "2026-03-09");

    const Value sunday = parseJson(R"({"id":"e1","summary":"Sunday","start":{"date":"2026-03-08"},)"
                                   R"("end":{"date":"2026-03-09"}})");
    EXPECT_EQ(GoogleCalendarSyncUtil::timeOf(sunday["start"]), local(2026, 2, 8));
    // Going back, 24 hours before midnight on 9 March is 23:00 on 7 March, a day too early.
    // Stepping by calendar day gives 8 March.
    EXPECT_EQ(GoogleCalendarSyncUtil::endOf(sunday), local(2026, 2, 8));
}

// The digits of the local clock are written as they stand and only labelled "-00:00": 09:05:07
// local goes out as 09:05:07, whatever the zone.
TEST(GoogleCalendarRequest, ATimedRecordSendsItsLocalClockAsUtc) {
    Value data = eventData();
    data.set("startDate", local(2015, 2, 1, 9, 5, 7));
    data.set("endDate", local(2015, 2, 1, 10, 0, 0));
    data.set("allday", 0);
    const Value body = GoogleCalendarRequest::eventBody(data);
    EXPECT_EQ(body["start"]["dateTime"].text(), "2015-03-01T09:05:07-00:00");
    EXPECT_EQ(body["end"]["dateTime"].text(), "2015-03-01T10:00:00-00:00");
    EXPECT_TRUE(body["start"]["date"].isNull());
}

TEST(GoogleCalendarRequest, ACalendarSendsOnlyItsSummaryAndDescription) {
    Value data = eventData();
    data.set("title", "Studio");
    data.set("startDate", local(2015, 2, 1));
    data.set("place", "Hall");
    const Value body = parseJson(GoogleCalendarRequest::make("changeCalendar", data)->body);
    // The whole text is compared, so a start date or place that slipped into the calendar's body
    // would fail here.
    EXPECT_EQ(toJson(body), R"({"summary":"Studio"})");
}

// Offset and zone name are ignored: 10:00+02:00 is read as 10:00 local. This mirrors how timed
// records are sent, so a time that goes to Google and comes back keeps its clock reading.
TEST(GoogleCalendarSyncUtil, GoogleTimesAreReadAsTheLocalWallClock) {
    const struct {
        const char* member;
        double time;
    } cases[] = {
        {R"({"dateTime":"2015-03-01T10:00:00+02:00"})", local(2015, 2, 1, 10)},
        {R"({"dateTime":"2015-03-01T10:00:00Z","timeZone":"Asia/Kolkata"})", local(2015, 2, 1, 10)},
        {R"({"date":"2015-03-04"})", local(2015, 2, 4)},
        {R"({"date":"2016-02-29"})", local(2016, 1, 29)},
    };
    for (const auto& [member, time] : cases)
        EXPECT_EQ(GoogleCalendarSyncUtil::timeOf(parseJson(member)), time) << member;
    // An unreadable time gives NaN. NaN is unequal even to itself, so it needs isnan and not a
    // comparison.
    EXPECT_TRUE(std::isnan(GoogleCalendarSyncUtil::timeOf(parseJson(R"({"dateTime":"soon"})"))));
}

} // namespace
} // namespace qb
