#pragma once

#include "base/event.h"
#include "widgets/gantt/vo/gantt_task_item_vo.h"
#include "widgets/gantt/vo/gantt_view_state.h"

namespace qb {

class GanttCalendarTaskTool;

/// A time range, in ms.
struct GanttTimeRange {
    double start = 0;
    double end = 0;

    bool operator==(const GanttTimeRange&) const = default;
};

/// A row that was dragged to a new place, and its new parent, or null at the top level.
struct GanttParentChange {
    Ref<GanttTaskItemVO> task;
    Ref<GanttTaskItemVO> parent;
};

/// What the user did with the chart; these bubble up to the owner of the widget.
struct GanttEvent {
    using Item = Ref<GanttTaskItemVO>;

    static constexpr EventName<Item> TASK_CLICK{"task_click", Bubbles::YES};
    static constexpr EventName<Item> TASK_DOUBLE_CLICK{"task_double_click", Bubbles::YES};
    static constexpr EventName<Item> TASK_LONG_PRESS{"task_long_press", Bubbles::YES};
    static constexpr EventName<Item> TASK_LEFT_PANEL_DOUBLE_CLICK{"task_leftpanel_double_click", Bubbles::YES};
    static constexpr EventName<Item> TASK_LEFT_PANEL_LONG_PRESS{"task_leftpanel_long_press", Bubbles::YES};
    static constexpr EventName<Ref<GanttCalendarTaskTool>> TOOL_MOUSE_OVER{"tool_mouse_over", Bubbles::YES};
    static constexpr EventName<GanttTimeRange> SELECT_RANGE{"gantt_select_range", Bubbles::YES};
    static constexpr EventName<GanttParentChange> TASK_CHANGE_PARENT{"task_change_parent", Bubbles::YES};
    /// The item of the selected row, or null when the selection was cleared.
    static constexpr EventName<Item> SELECT_TASK_LINE{"selectTaskLine", Bubbles::YES};
    /// After every horizontal move of the view.
    static constexpr EventName<GanttViewState> CHANGE_SHOW_DATE{"changeShowDate", Bubbles::YES};
};

} // namespace qb
