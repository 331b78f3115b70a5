#pragma once

#include "features/calendar/editing/repeat_rule.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

/// Turns a repeat rule into the occurrences of a series, on the local calendar: a step of days keeps the time of day
/// across a daylight-saving change, and a step of months keeps the day number, carrying into the next month where the
/// month is shorter.
class SeriesExpansion {
public:
    SeriesExpansion() = delete;

    /// In order of their starts. Each copies the master's entries, and names the master once it has an id.
    static TaskItems expand(const TaskItemVO& master, const RepeatRule& rule);
    /// The occurrence at one moment, lasting as long as the master.
    static Ref<TaskItemVO> occurrence(const TaskItemVO& master, Date start);
    /// The start advanced by `steps` repeats of the rule's kind and interval.
    static Date advance(const RepeatRule& rule, Date start, int steps);
};

} // namespace qb
