#pragma once

#include "base/object.h"
#include "widgets/calendar/task_item_vo.h"
#include "widgets/gantt/events/gantt_event.h"

#include <functional>
#include <string>
#include <string_view>

namespace qb {

class CalendarRecord;
class GanttModule;

/// How the gantt page adds project bars, tasks and milestones, opens entries for editing, and deletes entries with
/// their linked folders: from the toolbar, by ranges drawn on empty rows, by double clicks and long presses, and in
/// the toolbar's delete mode. Only the roles that may add projects or tasks get any of it.
class GanttAdditions : public Object {
public:
    /// Opens the dialog for a project bar of the shown workspace, or for a new one when `bar` is empty; its deletion
    /// goes to `deleteTasks`. Without one, project bars are added and edited in the event dialog.
    using ProjectDialog = std::function<void(GanttModule& page, const CalendarRecord& bar)>;
    static inline ProjectDialog projectDialog;

    explicit GanttAdditions(GanttModule& page);

    void listen();
    void unlisten();

    std::string_view mode() const { return _mode; }
    void setMode(std::string_view mode);

    void addTask();
    void addMilestone();
    void addProject();
    void onSelectRange(const GanttTimeRange& range);
    /// A double click or a long press on a bar or a row.
    void onOpenItem(const Ref<GanttTaskItemVO>& item);
    void onTasksAdd(const TaskItems& items);
    /// Deletes the records of these ids with all below them, asking once about linked folders.
    void deleteTasks(const std::vector<Id>& recordIds);
    /// Deletes what is ticked in delete mode, and goes back to the normal mode.
    void deleteSelected();

    /// A new or edited series whose occurrences the dialog computed.
    static bool hasOccurrences(const TaskItemVO& item);
    /// Creates them once their master is saved. They show in the calendar only: the gantt shows the master's bar.
    static void createSeries(TaskItemVO& master, const CalendarRecord& saved);

private:
    /// Held by an unanswered call, so that the page lasts as long as the call does.
    Ref<GanttModule> keptPage() const;
    void openNew(double start, double end, bool isMileStone = false);
    void onToolSelected();
    void onMileStoneCreate(const CalendarRecord& record);
    Ref<GanttTaskItemVO> selectedLine() const;

    GanttModule& _page;
    std::string _mode;
};

} // namespace qb
