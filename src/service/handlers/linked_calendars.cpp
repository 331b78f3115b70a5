#include "service/handlers/linked_calendars.h"

#include "base/lists.h"
#include "service/api/call.h"
#include "service/store/access.h"
#include "service/store/calendar_records.h"
#include "service/system/time.h"

#include <algorithm>
#include <cmath>

namespace qb::service {
namespace {

constexpr double HALF_AN_HOUR = 30 * 60 * 1000;
constexpr double DEFAULT_COLOR = 0xDCDCDC;
/// The farthest moment from 1970, either way, that a client's date can hold.
constexpr double LATEST_DATE = 8.64e15;

std::string accountZone(Database& db, Id account) {
    const std::optional<Row> row = db.row("SELECT timezone FROM accounts WHERE id = ?", account);
    return row ? row->text("timezone") : std::string();
}

/// The day that the project's bar covers in its account's zone: the chosen one, or else today. An all-day bar
/// ends on the last millisecond of its day, as the clients write all-day items.
DaySpan barDay(const Value& chosen, const std::string& zone, double now) {
    // Not a number fails the comparison too.
    if (chosen.isNothing() || !(std::abs(chosen.toNumber()) <= LATEST_DATE))
        return dayAround(static_cast<std::int64_t>(now), zone);
    return wallDayIn(static_cast<std::int64_t>(std::floor(chosen.toNumber())), zone);
}

/// The workspace's own calendar, or 0. Only one in its account counts: any account may keep a record that names
/// the workspace, and that must not keep its calendar from being made.
Id workspaceCalendarOf(Database& db, const Item& company) {
    for (const Id id : db.ids("SELECT id FROM items WHERE kind = ? AND parent_id = ? ORDER BY id",
                              wordOf(Kind::CalendarRecord), company.account)) {
        const Value record = calendarRecord(db, id);
        if (record["targetType"].text() == "company" && record["targetId"].toId() == company.id)
            return id;
    }
    return 0;
}

Value workspaceCalendar(const Item& company, double now) {
    return Value::record({{"title", company.name},
                          {"parentType", "account"},
                          {"parentId", company.account},
                          {"targetType", "company"},
                          {"targetId", company.id},
                          {"isFirst", "1"},
                          {"color", DEFAULT_COLOR},
                          {"startDate", now},
                          {"endDate", now + HALF_AN_HOUR}});
}

Value projectBar(const Item& project, const LinkedCalendarLook& look, const DaySpan& day) {
    return Value::record({{"title", project.name},
                          {"parentType", "company"},
                          {"parentId", project.company},
                          {"targetType", "project"},
                          {"targetId", project.id},
                          {"isFirst", "1"},
                          {"isFolder", 1},
                          {"allday", true},
                          {"color", look.color.isNothing() ? DEFAULT_COLOR : look.color.toNumber()},
                          {"startDate", static_cast<double>(day.first)},
                          {"endDate", static_cast<double>(day.last)}});
}

/// Each user hears of the records that he may see, in the order they were made.
void pushAdditions(Call& call, const std::vector<Id>& records) {
    std::vector<Id> recipients;
    for (const Id record : records)
        for (const Id user : call.access.audience(getItem(call.db, record)))
            addOnce(recipients, user);
    for (const Id user : recipients) {
        Value seen = Value::list();
        for (const Id record : records)
            if (call.access.may(user, Right::See, record))
                seen.push(calendarRecord(call.db, record));
        if (seen.size())
            call.pushChange({user}, "calendarTask", Value::record({{"action", "add"}, {"data", seen}}));
    }
}

} // namespace

void makeLinkedCalendar(Call& call, const Item& place, const LinkedCalendarLook& look) {
    const auto now = static_cast<double>(nowMs());
    std::vector<Id> made;
    if (place.kind == Kind::Company) {
        made.push_back(createCalendarRecord(call.db, place.account, place.creator, workspaceCalendar(place, now)));
    } else {
        const Item company = getItem(call.db, place.company);
        if (!workspaceCalendarOf(call.db, company))
            made.push_back(
                createCalendarRecord(call.db, company.account, place.creator, workspaceCalendar(company, now)));
        const DaySpan day = barDay(look.start, accountZone(call.db, company.account), now);
        made.push_back(createCalendarRecord(call.db, company.id, place.creator, projectBar(place, look, day)));
    }
    pushAdditions(call, made);
}

} // namespace qb::service
