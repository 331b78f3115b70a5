#pragma once

#include "base/event.h"
#include "widgets/calendar/calendar_type.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

/// The time that the user has marked for a new item.
struct CellRangeSelection {
    Date startDate;
    Date endDate;
    bool allDay = false;

    bool operator==(const CellRangeSelection&) const = default;
};

/// What the user did in the calendar widget, and what the widget shows.
struct CalendarEvent {
    static constexpr EventName<Date> GOTO_DAY{"goto_day", Bubbles::YES};
    static constexpr EventName<CellRangeSelection> SELECT_CELLS{"select_cells", Bubbles::YES};
    static constexpr EventName<Ref<TaskItemVO>> TASK_CLICK{"task_click", Bubbles::YES};
    static constexpr EventName<Ref<TaskItemVO>> TASK_DOUBLE_CLICK{"task_double_click", Bubbles::YES};
    /// Before the view is replaced, for whatever reason.
    static constexpr EventName<> START_SWITCH_DATE{"start_switch_date", Bubbles::YES};
    /// Only when a slide between two periods has ended.
    static constexpr EventName<> END_SWITCH_DATE{"end_switch_date", Bubbles::YES};
    static constexpr EventName<CalendarType> CALENDAR_TYPE_CHANGE{"calendar_type_change", Bubbles::YES};
};

} // namespace qb
