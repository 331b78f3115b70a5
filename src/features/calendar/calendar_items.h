#pragma once

#include "features/calendar/calendar_record.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

/// The conversions between calendar records and the items of the calendar widget, which the calendar and gantt pages
/// share. An item carries the record's own fields in its `data`.
class CalendarItems {
public:
    CalendarItems() = delete;

    static Ref<TaskItemVO> objectToTask(const CalendarRecord& record);
    /// A new record. What an item does not carry (the Google id, the gantt order, the links) is left out, so that
    /// saving it keeps the stored values.
    static CalendarRecord taskToObject(const TaskItemVO& item);

    /// A record flag: a number or text above 0, or true.
    static bool intToBool(const Value& flag);
};

} // namespace qb
