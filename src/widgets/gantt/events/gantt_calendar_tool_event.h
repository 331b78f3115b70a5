#pragma once

#include "base/event.h"
#include "widgets/gantt/vo/gantt_task_item_vo.h"

#include <string>

namespace qb {

class DisplayObject;

/// Two items joined by a link, from the one that leads.
struct GanttLink {
    Ref<GanttTaskItemVO> from;
    Ref<GanttTaskItemVO> to;
};

/// What happened to a bar or to an item's dates, progress, links or deletion tick; these bubble.
struct GanttCalendarToolEvent {
    using Item = Ref<GanttTaskItemVO>;

    /// "start" or "end".
    static constexpr EventName<std::string> RESIZE_TOOL_DOWN{"resize_tool_down", Bubbles::YES};
    static constexpr EventName<Item> TOOL_CLICK{"tool_click", Bubbles::YES};
    static constexpr EventName<Item> TOOL_DOUBLE_CLICK{"tool_doubleclick", Bubbles::YES};
    /// A move or resize ended, or the progress was picked.
    static constexpr EventName<Item> TOOL_CHANGE{"tool_change", Bubbles::YES};
    /// Each frame of a resize.
    static constexpr EventName<Item> TOOL_CHANGING{"tool_changing", Bubbles::YES};
    /// The deletion tick of this item was flipped, by its bar or its row.
    static constexpr EventName<Item> TOOL_SELECTED{"tool_selected", Bubbles::YES};
    static constexpr EventName<GanttLink> TOOL_LINKED{"tool_linked", Bubbles::YES};
};

} // namespace qb
