// The project bar on the workspace's calendar that gives the team's project its gantt, and what a person does there.
#pragma once

#include "base/numbers.h"
#include "model/time/date_utils.h"
#include "support/client.h"
#include "support/service_client.h"

#include <string_view>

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

/// The row of that title in the gantt's table.
inline Target ganttRow(std::string_view title) {
    return exactly(title).in("GanttLeftPanel");
}

/// Picks Launch's row, adds an all-day task of that title below it, and sees the task's row.
inline void addAllDayTaskToLaunch(Client& client, const std::string& title) {
    // A click on a row takes effect when its double-click window has passed.
    constexpr double CLICK_WINDOW = 500;
    client.click(ganttRow("Launch"));
    client.advanceClock(CLICK_WINDOW);
    client.click(icon("IMAGE_BTN_ADD_TASK"));
    client.sees("Add Task");
    client.fill("Untitled task", title);
    client.click(ofClass("Checkbox").near("All day"));
    client.click("Add");
    client.sees(ganttRow(title));
}

} // namespace qb::test
