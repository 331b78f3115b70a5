#pragma once

#include "features/calendar/calendar_record.h"
#include "widgets/calendar/calendar_event.h"
#include "widgets/calendar/mode.h"
#include "widgets/calendar/task_item_vo.h"

#include <functional>

namespace qb {

class CalendarRepeatTaskDeleteWindow;
class CalendarTaskEditWindow;
class CalendarTaskPreEditWindow;
class CalendarViewModule;

/// What the user's gestures on a calendar page do: ranges open the event dialog, clicks edit or navigate, and every
/// change is saved through a calendar operation, whose announcement then rebuilds the page.
class CalendarEditingFlows : public Object {
public:
    /// Opens the dialog for a project bar: a new one from `start` when `bar` is empty. Without one, project bars are
    /// added and edited in the event dialog.
    using ProjectDialog = std::function<void(CalendarViewModule& page, const CalendarRecord& bar,
                                             const Ref<TaskItemVO>& item, Date start)>;
    static inline ProjectDialog projectDialog;

    explicit CalendarEditingFlows(CalendarViewModule& page);

    /// Hears the widget and its own dialogs; again after the page went back into its tab, once.
    void listen();

    const Ref<CalendarTaskEditWindow>& editWindow() const { return _editWindow; }
    const Ref<CalendarTaskPreEditWindow>& card() const { return _card; }

    Mode mode() const { return _mode; }
    void setMode(Mode mode);
    /// Deletes what is ticked in delete mode, and goes back to the normal mode.
    void deleteSelected();
    /// Deletes items as they are, asking only about linked folders.
    void deleteItems(const TaskItems& items);

    void onSelectCells(const CellRangeSelection& range);
    void onTaskClick(const Ref<TaskItemVO>& item);
    void onTaskDoubleClick(const Ref<TaskItemVO>& item);
    void onTasksAdd(const TaskItems& items);
    void onTaskChange(const Ref<TaskItemVO>& item);
    void onTasksRemove(const TaskItems& items);
    /// The Edit of a tool-tip card: a project bar in its dialog, an event without a target in the event dialog.
    void editItem(const Ref<TaskItemVO>& item);

private:
    void onTaskMoved(const Ref<TaskItemVO>& item);
    void onCardEdit();
    void openProjectDialog(const Ref<TaskItemVO>& item, Date start);
    void navigateTo(const Ref<TaskItemVO>& item);
    void createSeries(const Ref<TaskItemVO>& master, const CalendarRecord& saved);
    void onDeleteThis(const Ref<TaskItemVO>& item);
    void onDeleteNext(const Ref<TaskItemVO>& item);
    void onDeleteAll(const Ref<TaskItemVO>& item);
    TaskItems occurrencesOf(Id masterId) const;
    Ref<TaskItemVO> masterOf(const Ref<TaskItemVO>& item) const;
    void showRightsBaloon(const std::string& what);

    CalendarViewModule& _page;
    Ref<CalendarTaskEditWindow> _editWindow;
    Ref<CalendarRepeatTaskDeleteWindow> _deleteRepeatedTaskWindow;
    Ref<CalendarTaskPreEditWindow> _card;
    Mode _mode = Mode::NORMAL;
};

} // namespace qb
