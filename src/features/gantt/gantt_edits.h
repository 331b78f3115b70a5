#pragma once

#include "base/object.h"
#include "features/gantt/gantt_tree.h"
#include "widgets/gantt/events/gantt_calendar_tool_event.h"
#include "widgets/gantt/events/gantt_event.h"

namespace qb {

class CalendarRecord;
class GanttDatePicker;
class GanttModule;
class TaskItemVO;

/// Saves what the user changed in the gantt: moves, resizes and progress, new parents and the row order, links, dates
/// picked in the task table, and edits in the event dialog. The widget shows a change before it gets here; the store's
/// announcement then rebuilds the chart from what was saved. Nothing is saved for a role that may not edit.
class GanttEdits : public Object {
public:
    /// Which date cell of the task table was pressed.
    enum class DateCell { START, FINISH };

    explicit GanttEdits(GanttModule& page);
    ~GanttEdits() override;

    void listen();
    void unlisten();

    void onToolChange(const Ref<GanttTaskItemVO>& item);
    void onChangeParent(const GanttParentChange& change);
    void onLinked(const GanttLink& link);
    void onDateCellDown(const Ref<GanttTaskItemVO>& item, DateCell cell);
    void onDatePicked(const Ref<GanttTaskItemVO>& item, DateCell cell, Date picked);
    void onDialogChange(const Ref<TaskItemVO>& item);

    const Ref<GanttDatePicker>& datePicker() const { return _datePicker; }

    /// Keeps a record's reminder as far ahead of its start as it was, for a start that moves to `start`.
    static void moveReminder(CalendarRecord& record, double start);

private:
    void saveParent(Id moved, const GanttTree::Place& parent);
    bool wouldShow(const Ref<GanttTaskItemVO>& moved, const CalendarRecord& record, DataType type, Id id) const;
    void renameFolder(const TaskItemVO& item);

    GanttModule& _page;
    Ref<GanttDatePicker> _datePicker;
};

} // namespace qb
