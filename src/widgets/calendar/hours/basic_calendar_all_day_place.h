#pragma once

#include "widgets/calendar/common/calendar_surface.h"
#include "widgets/calendar/common/days.h"

namespace qb {

/// The strip above the hour grid: a column for each day, and a row for each item that is all-day or crosses midnight.
/// With several columns its bars can be moved and stretched. It announces `Event::CHANGE` when its height changes.
class BasicCalendarAllDayPlace : public CalendarSurface {
public:
    BasicCalendarAllDayPlace(const DayRange& days, Ref<StyleItemVO> style, Mode mode);

    void setTasks(TaskItems tasks);
    /// Until this is set, the strip is as high as its rows, within limits.
    void setCurrentHeight(double height);

    void draw() override;

protected:
    void build() override;
    void recreateTasks() override;
    CellRangeSelection rangeOf(Date first, Date last) const override;
    Rect editArea() const override;
    Ref<BasicCalendarTool> addGhost(const BasicCalendarTool& pressed) override;
    std::optional<Date> moveGhost(BasicCalendarTool& ghost, Point grip) override;
    Date edgeDateIn(const BasicCell& cell, const TaskItemVO& item, ItemEdge edge, Date original) const override;

private:
    bool isWeek() const { return _days.count() > 1; }
    double columnWidth() const { return _width / _days.count(); }
    void addRow(const Ref<TaskItemVO>& item);
    void layOutFrame();
    void onMouseDown(const MouseEvent& event);

    DayRange _days;
    TaskItems _tasks;
    std::optional<double> _currentHeight;
    Ref<CalendarNoScaleSprite> _container;
};

} // namespace qb
