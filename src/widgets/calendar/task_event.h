#pragma once

#include "base/event.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

/// Changes to calendar items. The widget sends the first; the item dialogs send all three.
struct TaskEvent {
    /// The item has already been changed in place.
    static constexpr EventName<Ref<TaskItemVO>> TASK_CHANGE{"task_change", Bubbles::YES};
    static constexpr EventName<TaskItems> TASKS_ADD{"task_add", Bubbles::YES};
    static constexpr EventName<TaskItems> TASKS_REMOVE{"task_remove", Bubbles::YES};
};

} // namespace qb
