#pragma once

#include "features/calendar/calendar_place.h"
#include "features/calendar/calendar_record.h"
#include "features/calendar/calendar_update_gantt_list_indexes.h"
#include "widgets/gantt/vo/gantt_task_item_vo.h"

namespace qb {

/// How the gantt page turns calendar records into the tree of gantt items, and reads places, order and ids back from
/// the items. An item carries its record's id, place and order in its `data`, never the record itself.
class GanttTree {
public:
    GanttTree() = delete;

    /// What a page shows, what an item stands for or hangs under.
    using Place = CalendarPlace;

    static Ref<GanttTaskItemVO> objectToTask(const CalendarRecord& record);
    /// The roots that hang under the place, each with its children, every list in gantt order.
    static GanttTaskItems build(const CalendarRecords& records, Place place, bool hideFiles);

    static Id recordId(const GanttTaskItemVO& item) { return item.data["id"].toId(); }
    /// What the item stands for; empty for a plain entry.
    static Place targetOf(const GanttTaskItemVO& item);
    static Place parentOf(const GanttTaskItemVO& item);
    /// A workspace's bar of one of its projects.
    static bool isProjectBar(const GanttTaskItemVO& item);

    /// Every item, depth first.
    static GanttTaskItems depthFirst(const GanttTaskItems& roots);
    /// The position of every item among its siblings, depth first.
    static std::vector<GanttRowIndex> getTasksIndexes(const GanttTaskItems& roots);
    /// The list that holds the item, or null.
    static GanttTaskItems* siblingsOf(GanttTaskItems& roots, const Ref<GanttTaskItemVO>& item);
    /// The item's position among its siblings, or -1.
    static int getTaskIndex(GanttTaskItems& roots, const Ref<GanttTaskItemVO>& item);
    static Ref<GanttTaskItemVO> findByRecord(const GanttTaskItems& roots, Id recordId);
};

} // namespace qb
