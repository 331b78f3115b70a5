#pragma once

#include "widgets/calendar/common/calendar_surface.h"

namespace qb {

class DayRange;

/// What a view is built from.
struct CalendarSetup {
    Date showDate;
    Date currentDate;
    TaskItems tasks;
    Ref<StyleItemVO> style;
    Mode mode = Mode::NORMAL;
};

/// The base of the four views: each shows the items of one period, with the tool-tip window beside a hovered bar.
class BasicCalendar : public CalendarSurface {
public:
    Date showDate() const { return _showDate; }
    Date currentDate() const { return _currentDate; }
    const TaskItems& tasks() const { return _tasks; }
    void setTasks(TaskItems tasks);
    /// What scrolls: the hours, or the agenda's groups. The month view has none.
    const Ref<CalendarNoScaleSprite>& cellsContainer() const { return _cellsContainer; }

    void kill() override;

protected:
    explicit BasicCalendar(const CalendarSetup& setup);

    void build() override;
    Rect editArea() const override;

    /// The items that reach into these days, in their order.
    TaskItems getValidTasks(const DayRange& days) const;

    Date _currentDate;
    Ref<CalendarNoScaleSprite> _cellsContainer;

private:
    void showToolTip(const Ref<BasicCalendarTool>& tool);
    void placeToolTip();
    void hideToolTip();

    Date _showDate;
    TaskItems _tasks;
    Ref<DisplayObject> _tooltipWindow;
    Weak<BasicCalendarTool> _tooltipTool;
};

} // namespace qb
