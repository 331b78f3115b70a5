#pragma once

#include "base/event.h"
#include "widgets/gantt/events/gantt_event.h"

namespace qb {

/// A row dropped on another row's place, or on none.
struct GanttRowMove {
    Ref<GanttTaskItemVO> task;
    Ref<GanttTaskItemVO> to;
};

/// What the task table reports only to those who listen on it.
struct GanttLeftPanelEvent {
    static constexpr EventName<GanttRowMove> LEFT_PANEL_CHANGE_TASK_POSITION{"left_panel_changeTaskPosition"};
    /// The item's dates, on a press on its name or duration.
    static constexpr EventName<GanttTimeRange> LEFT_PANEL_DURATION_DOWN{"left_panel_duration_down"};
    static constexpr EventName<Ref<GanttTaskItemVO>> LEFT_PANEL_START_DOWN{"left_panel_start_down"};
    static constexpr EventName<Ref<GanttTaskItemVO>> LEFT_PANEL_END_DOWN{"left_panel_end_down"};
};

} // namespace qb
