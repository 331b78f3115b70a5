#pragma once

#include "base/event.h"
#include "features/calendar/calendar_record.h"

namespace qb {

/// Announced on the bus after the calendar store has changed, also when a refused change has been undone.
struct CalendarTaskEvent {
    static constexpr EventName<CalendarRecords> CALENDAR_TASKS_ADD{"calendar_add_tasks"};
    /// The stored record, or the perhaps partial one that was saved or relayed.
    static constexpr EventName<CalendarRecord> CALENDAR_TASK_CHANGE{"calendar_change_task"};
    static constexpr EventName<std::vector<Id>> CALENDAR_TASKS_REMOVE{"calendar_remove_tasks"};
};

} // namespace qb
