#include "features/google/calendar/google_calendar_request.h"

#include "base/date.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/net/http_message.h"

#include <array>

namespace qb {
namespace {

constexpr std::string_view CALENDARS = "/calendar/v3/calendars";

struct FieldMember {
    std::string_view field;
    std::string_view member;
};

constexpr std::array<FieldMember, 3> EVENT_TEXTS{{
    {"title", "summary"},
    {"description", "description"},
    {"place", "location"},
}};
constexpr std::array<FieldMember, 2> CALENDAR_TEXTS{{
    {"title", "summary"},
    {"description", "description"},
}};

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool hasValue(const Value& data, std::string_view field) {
    return data.has(field) && !data[field].isUndefined();
}

template <std::size_t N> Value copied(const Value& data, const std::array<FieldMember, N>& map) {
    Value body = Value::record();
    for (const FieldMember& entry : map)
        if (hasValue(data, entry.field))
            body.set(entry.member, data[entry.field]);
    return body;
}

std::string dateText(const Date& date) {
    return concat(date.fullYear(), "-", zeroPadded(date.month() + 1), "-", zeroPadded(date.date()));
}

std::string timeText(const Date& date) {
    return concat(zeroPadded(date.hours()), ":", zeroPadded(date.minutes()), ":", zeroPadded(date.seconds()));
}

struct Shape {
    std::string_view verb;
    bool event;
    bool withEvent;
    bool withBody;
};

std::optional<Shape> shapeOf(std::string_view method) {
    static const std::array<std::pair<std::string_view, Shape>, 6> shapes{{
        {"addCalendar", {"POST", false, false, true}},
        {"changeCalendar", {"PATCH", false, false, true}},
        {"addEventToCalendar", {"POST", true, false, true}},
        {"changeEvent", {"PATCH", true, true, true}},
        {"deleteEventFromCalendar", {"DELETE", true, true, false}},
        {"getCalendarEvents", {"GET", true, false, false}},
    }};
    for (const auto& [name, shape] : shapes)
        if (name == method)
            return shape;
    return std::nullopt;
}

} // namespace

std::optional<std::string> GoogleCalendarRequest::pathSegment(const std::string& id) {
    if (id.empty() || id == "." || id == "..")
        return std::nullopt;
    std::string segment;
    for (const char c : id)
        segment += isUnreserved(c) ? std::string(1, c) : "%" + hexText(static_cast<unsigned char>(c), 2);
    return segment;
}

Value GoogleCalendarRequest::dateForm(double time, bool allDay) {
    const Date date(time);
    if (allDay)
        return Value::record({{"date", dateText(date)}, {"dateTime", nullptr}, {"timeZone", "UTC"}});
    return Value::record(
        {{"dateTime", concat(dateText(date), "T", timeText(date), "-00:00")}, {"date", nullptr}, {"timeZone", "UTC"}});
}

Value GoogleCalendarRequest::calendarBody(const Value& data) {
    return copied(data, CALENDAR_TEXTS);
}

Value GoogleCalendarRequest::eventBody(const Value& data) {
    Value body = copied(data, EVENT_TEXTS);
    const bool allDay = data["allday"].isSet();
    if (hasValue(data, "startDate"))
        body.set("start", dateForm(data["startDate"].toNumber(), allDay));
    if (hasValue(data, "endDate"))
        body.set("end",
                 dateForm(allDay ? Date(data["endDate"].toNumber()).plusDays(1).time() : data["endDate"].toNumber(),
                          allDay));
    return body;
}

std::optional<GoogleCalendarRequest> GoogleCalendarRequest::make(std::string_view method, const Value& data) {
    const std::optional<Shape> shape = shapeOf(method);
    const std::optional<std::string> calendar = pathSegment(data["googleCalendarId"].text());
    if (!shape || (!calendar && method != "addCalendar"))
        return std::nullopt;
    GoogleCalendarRequest request{.verb = std::string(shape->verb), .eventMethod = shape->event};
    request.path = std::string(CALENDARS);
    if (method != "addCalendar")
        request.path += "/" + *calendar;
    if (shape->event)
        request.path += "/events";
    if (shape->withEvent) {
        const std::optional<std::string> event = pathSegment(data["googleEventId"].text());
        if (!event)
            return std::nullopt;
        request.path += "/" + *event;
    }
    if (shape->withBody)
        request.body = toJson(shape->event ? eventBody(data) : calendarBody(data));
    if (const std::string page = data["pageToken"].text(); !page.empty())
        request.query = "&" + formEncoded({{"pageToken", page}});
    return request;
}

} // namespace qb
