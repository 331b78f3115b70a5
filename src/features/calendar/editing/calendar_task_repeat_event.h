#pragma once

#include "base/event.h"
#include "features/calendar/editing/repeat_rule.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

/// The rule that the recurrence dialog applies, with the occurrences that it gives.
struct CalendarTaskRepeatEvent {
    static constexpr EventName<CalendarTaskRepeatEvent> TYPE_SET_REPEAT{"set_repeat"};

    RepeatRule rule;
    /// As the dialog stores them: element i is set for each ticked day, Monday first; empty when none is ticked.
    Value weekRepeatAt = Value::list();
    TaskItems repeaters;
};

} // namespace qb
