#pragma once

#include "base/event.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

class BasicCalendarTool;

/// What the pointer did to a bar of the calendar.
struct ToolEvent {
    /// A drag may start.
    static constexpr EventName<> TOOL_DOWN{"tool_down", Bubbles::YES};
    static constexpr EventName<ItemEdge> RESIZE_TOOL_DOWN{"resize_tool_down", Bubbles::YES};
    static constexpr EventName<Ref<BasicCalendarTool>> TOOL_CLICK{"tool_click", Bubbles::YES};
    static constexpr EventName<Ref<BasicCalendarTool>> TOOL_DOUBLE_CLICK{"tool_doubleclick", Bubbles::YES};
    static constexpr EventName<Ref<BasicCalendarTool>> TOOL_OVER{"tool_over", Bubbles::YES};
    static constexpr EventName<Ref<BasicCalendarTool>> TOOL_OUT{"tool_out", Bubbles::YES};
    static constexpr EventName<Ref<TaskItemVO>> LONG_PRESS{"long_press", Bubbles::YES};
};

} // namespace qb
