/*
 * Builds the series through the service's own calls, one event per call, with the master stored
 * first because the occurrences need the id it is given.
 */
#include "support/calendar_series.h"

#include "base/date.h"
#include "base/value.h"
#include "support/service_client.h"

namespace qb::test {

void addDailySeries(ServiceProcess& service, const Team& team, const DailySeries& series) {
    ServiceClient owner{service, team.a};
    // `hour` may hold a fraction: 10.5 starts the events at half past ten.
    const Date first = Date::now().startOfDay().plus(series.hour * MS_PER_HOUR);
    // Adds what master and occurrences share to the fields given, and returns the stored event,
    // the only one in its list.
    const auto event = [&](Date start, Value fields) {
        fields.set("title", series.title);
        fields.set("parentType", "project");
        fields.set("parentId", team.project);
        fields.set("showInOther", "1");
        fields.set("color", series.color);
        fields.set("startDate", start.time());
        fields.set("endDate", start.time() + MS_PER_HOUR);
        return owner.data("Service_Calendar.addTasks", {Value::list({fields})})[0];
    };
    const Value master = event(first, Value::record({{"repeated", 1},
                                                     {"repeatType", "daily"},
                                                     {"repeatInterval", 1},
                                                     {"repeatStartDate", first.time()},
                                                     {"repeatEndType", "times"},
                                                     {"repeatEndTimes", series.days}}));
    // Day 0 is an occurrence too, at the master's own time: 3 days make four stored events.
    for (int day = 0; day < series.days; ++day)
        event(first.plus(day * MS_PER_DAY), Value::record({{"repeater", 1}, {"repeaterId", master["id"]}}));
}

} // namespace qb::test
