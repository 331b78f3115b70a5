#include "features/google/google_calendar_sync_util.h"

#include "base/date.h"
#include "base/lists.h"
#include "base/trace.h"
#include "features/calendar/calendar_change_element.h"
#include "features/calendar/calendar_create_project.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_delete_tasks_or_projects.h"
#include "features/google/google_calendar_service_manager.h"
#include "model/users/user_info.h"

#include <cctype>
#include <map>

namespace qb {
namespace {

/// A list that keeps handing out page tokens is not followed for ever.
constexpr std::size_t MOST_PAGES = 200;

/// The pull under way for each Google calendar.
std::map<std::string, Weak<GoogleCalendarSyncUtil>>& pulls() {
    static std::map<std::string, Weak<GoogleCalendarSyncUtil>> running;
    return running;
}

/// The project bars being created for Google events, by event id. An entry lapses when its operation ends, whether
/// the record was stored or refused, so a later pull finds the record or tries again.
std::map<std::string, Weak<CalendarCreateProject>>& creations() {
    static std::map<std::string, Weak<CalendarCreateProject>> underWay;
    return underWay;
}

bool isBeingCreated(const std::string& eventId) {
    const auto found = creations().find(eventId);
    if (found == creations().end())
        return false;
    if (found->second)
        return true;
    creations().erase(found);
    return false;
}

std::vector<int> digitRuns(std::string_view text, std::size_t most) {
    std::vector<int> runs;
    for (std::size_t i = 0; i < text.size() && runs.size() < most;) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        int number = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            number = number * 10 + (text[i] - '0');
        runs.push_back(number);
    }
    return runs;
}

bool isAllDay(const Value& event) {
    return event["start"].has("date") && !event["start"]["date"].isNothing();
}

std::string eventDescription(const Value& event) {
    return event["description"].text();
}

/// All-day records are shown by their days alone, so only the day counts.
bool sameMoment(const Value& stored, double time, bool allDay) {
    const Date date = stored.toDate();
    if (!date.valid() || time != time)
        return date.valid() == (time == time);
    return allDay ? date.sameDay(Date(time)) : date.time() == time;
}

bool sameAllDay(const Value& stored, bool allDay) {
    return !stored.isNothing() && stored.isSet() == allDay;
}

} // namespace

double GoogleCalendarSyncUtil::timeOf(const Value& member) {
    if (const std::string dateTime = member["dateTime"].text(); !dateTime.empty()) {
        const std::vector<int> runs = digitRuns(dateTime, 6);
        if (runs.size() < 6)
            return Date().time();
        return Date::local(runs[0], runs[1] - 1, runs[2], runs[3], runs[4], runs[5]).time();
    }
    const std::vector<int> runs = digitRuns(member["date"].text(), 3);
    return runs.size() < 3 ? Date().time() : Date::local(runs[0], runs[1] - 1, runs[2]).time();
}

// A step back on the local calendar keeps the last day across a change of the clocks, which 24 hours would miss.
double GoogleCalendarSyncUtil::endOf(const Value& event) {
    const double end = timeOf(event["end"]);
    return isAllDay(event) ? Date(end).plusDays(-1).time() : end;
}

Ref<GoogleCalendarSyncUtil> GoogleCalendarSyncUtil::sync(const CalendarRecord& calendar,
                                                         const std::string& googleCalendarId) {
    if (const Ref<GoogleCalendarSyncUtil> running = pulls()[googleCalendarId].lock())
        return running;
    const auto pull = make<GoogleCalendarSyncUtil>(calendar, googleCalendarId);
    pulls()[googleCalendarId] = pull;
    return pull;
}

GoogleCalendarSyncUtil::GoogleCalendarSyncUtil(CalendarRecord calendar, std::string googleCalendarId)
    : _calendar(std::move(calendar)), _googleCalendarId(std::move(googleCalendarId)) {}

void GoogleCalendarSyncUtil::build() {
    for (const CalendarRecord& record : CalendarDataManager::getTaskChildrens(_calendar))
        if (!record.googleCalendarId().empty())
            _mirrored.push_back(record.id());
    trace("Google Calendar pull begins");
    requestPage({});
}

void GoogleCalendarSyncUtil::requestPage(const std::string& pageToken) {
    Value data = Value::record({{"googleCalendarId", _googleCalendarId}});
    if (!pageToken.empty())
        data.set("pageToken", pageToken);
    GoogleCalendarServiceManager::addMethod(GoogleCalendarServiceManager::METHOD_GET_CALENDAR_EVENTS, data,
                                            {this, &GoogleCalendarSyncUtil::onPage});
}

void GoogleCalendarSyncUtil::onPage(const Value& reply) {
    if (!_calendar || !reply["items"].isList()) {
        trace("Google Calendar pull ends without a change");
        return kill();
    }
    for (const Value& event : reply["items"].items())
        if (!event["id"].text().empty())
            _events.push_back(event);
    const std::string next = reply["nextPageToken"].text();
    if (!next.empty()) {
        if (_pageTokens.size() >= MOST_PAGES || qb::contains(_pageTokens, next)) {
            trace("Google Calendar pull ends: the pages do not end");
            return kill();
        }
        _pageTokens.push_back(next);
        return requestPage(next);
    }
    deleteVanished();
    mergeEvents();
    kill();
}

void GoogleCalendarSyncUtil::deleteVanished() {
    std::vector<std::string> eventIds;
    for (const Value& event : _events)
        eventIds.push_back(event["id"].text());
    CalendarRecords vanished;
    for (const CalendarRecord& record : CalendarDataManager::getTaskChildrens(_calendar))
        if (!record.googleCalendarId().empty() && !qb::contains(eventIds, record.googleCalendarId()) &&
            qb::contains(_mirrored, record.id()))
            vanished.push_back(record);
    if (!vanished.empty())
        make<CalendarDeleteTasksOrProjects>(vanished, AllowGoogle::NO, RemoveFolders::NO);
}

void GoogleCalendarSyncUtil::mergeEvents() {
    for (const Value& event : _events)
        mergeEvent(event);
}

void GoogleCalendarSyncUtil::mergeEvent(const Value& event) {
    const std::string eventId = event["id"].text();
    CalendarRecord record;
    for (const CalendarRecord& stored : CalendarDataManager::calendarTasks())
        if (stored.googleCalendarId() == eventId) {
            record = stored;
            break;
        }
    if (!record) {
        if (!isBeingCreated(eventId))
            createProject(event);
        return;
    }
    CalendarRecord changed = record.clone();
    if (copyEvent(event, changed))
        make<CalendarChangeElement>(changed, AllowGoogle::NO);
}

bool GoogleCalendarSyncUtil::copyEvent(const Value& event, CalendarRecord& record) const {
    bool differs = false;
    const auto take = [&](std::string_view field, Value value) {
        differs = true;
        record.set(field, std::move(value));
    };
    if (record["title"].text() != event["summary"].text() || !record["title"].isText())
        take("title", event["summary"].text());
    if (record["description"].text() != eventDescription(event) || !record["description"].isText())
        take("description", eventDescription(event));
    const Value& place = record["place"];
    if (!event.has("location") || event["location"].isNothing()) {
        if (!place.isNothing())
            take("place", nullptr);
    } else if (!place.isText() || place.text() != event["location"].text()) {
        take("place", event["location"].text());
    }
    const bool allDay = isAllDay(event);
    const double start = timeOf(event["start"]);
    if (!sameMoment(record["startDate"], start, allDay))
        take("startDate", start);
    const double end = endOf(event);
    if (!sameMoment(record["endDate"], end, allDay))
        take("endDate", end);
    if (!sameAllDay(record["allday"], allDay))
        take("allday", allDay ? 1 : 0);
    return differs;
}

void GoogleCalendarSyncUtil::createProject(const Value& event) {
    const bool allDay = isAllDay(event);
    const Value location = event.has("location") ? Value(event["location"].text()) : Value(nullptr);
    CalendarRecord record(Value::record({
        {"googleCalendarId", event["id"].text()},
        {"parentType", _calendar["targetType"]},
        {"parentId", _calendar["targetId"]},
        {"title", event["summary"].text()},
        {"description", eventDescription(event)},
        {"place", location},
        {"startDate", timeOf(event["start"])},
        {"endDate", endOf(event)},
        {"allday", allDay ? 1 : 0},
        {"color", CalendarRecord::DEFAULT_COLOR},
        {"userId", UserInfo::userId()},
        {"isFolder", true},
        {"isFirst", "1"},
        {"showInOther", "0"},
    }));
    creations()[event["id"].text()] =
        make<CalendarCreateProject>(record, CalendarCreateProject::Completion{}, AllowGoogle::NO, CreateFolder::YES);
}

} // namespace qb
