#pragma once

#include "base/object.h"
#include "widgets/gantt/vo/gantt_task_item_vo.h"

#include <string>

namespace qb {

class CalendarRecord;
class GanttCalendarTaskTool;
class GanttModule;

/// What the gantt page's toolbar does to the view rather than to the data: zoom, today, one level up, the PDF of the
/// chart; and the text of the item tool tip.
class GanttViewActions : public Object {
public:
    explicit GanttViewActions(GanttModule& page) : _page(page) {}

    void listen();
    void unlisten();

    void goLevelUp();
    void download();
    /// The file name of the chart's PDF, without its extension.
    std::string downloadName() const;
    void updateTooltipWindow(const Ref<GanttTaskItemVO>& item);

    /// "Milestone: " and "Date: ", or the title with "Start: ", "Finish: " and "Duration: ", one a line.
    static std::string tooltipText(const GanttTaskItemVO& item, const CalendarRecord& record);

private:
    GanttModule& _page;
};

} // namespace qb
