#pragma once

#include "base/clock.h"
#include "features/calendar/calendar_record.h"
#include "widgets/calendar/task_item_vo.h"

namespace qb {

class BasicCalendarTool;
class CalendarViewModule;
class GanttTooltipWindow;

/// The box that describes an item of the calendar view: beside the pointer while it rests on a bar, or on a touch
/// device as a card where a project bar was pressed, with an Edit button for those who may change the bar.
class CalendarItemTooltip : public Object {
public:
    static constexpr double DISMISS_DELAY = 500;

    explicit CalendarItemTooltip(CalendarViewModule& page);

    const Ref<GanttTooltipWindow>& window() const { return _window; }
    /// Hears the widget and the window's Edit button; again after the page went back into its tab, once.
    void listen();
    /// Takes the card away and stops waiting for the press that dismisses it.
    void close();
    /// Closes, and stops hearing the widget until `listen` again.
    void detach();
    /// The card of a touch device, at the pointer, for an item whose record is stored.
    void showCard(const Ref<TaskItemVO>& item);

    /// "Title", then its start, finish and duration; a milestone's name and date.
    static std::string itemText(const TaskItemVO& item, const CalendarRecord& record);

private:
    void onToolOver(const Ref<BasicCalendarTool>& tool);
    void onEditClick();
    void armDismissal();
    void onStageClick();

    CalendarViewModule& _page;
    Ref<GanttTooltipWindow> _window;
    DelayedCall _arming;
    bool _dismissing = false;
};

} // namespace qb
