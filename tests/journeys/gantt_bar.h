// The project bar on the workspace's calendar that gives the team's project its gantt.
#pragma once

#include "base/numbers.h"
#include "model/time/date_utils.h"
#include "support/service_client.h"

namespace qb::test {

/// Launch's bar, stored as the calendar stores one: from now, four days long, shown in the gantt.
inline void addGanttBar(ServiceProcess& service, const Team& team) {
    ServiceClient owner{service, team.a};
    const double now = Date::now().time();
    owner.data("Service_Calendar.addTasks", {Value::list({Value::record({{"title", "Launch"},
                                                                         {"parentType", "company"},
                                                                         {"parentId", team.company},
                                                                         {"targetType", "project"},
                                                                         {"targetId", team.project},
                                                                         {"isFolder", 1},
                                                                         {"isFirst", "1"},
                                                                         {"showInOther", "2"},
                                                                         {"color", 0x48B7F1},
                                                                         {"startDate", now},
                                                                         {"endDate", now + 4 * MS_PER_DAY}})})});
}

} // namespace qb::test
