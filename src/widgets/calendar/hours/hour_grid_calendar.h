/*
 * Gives concrete views a frame to fill in: they pass their days and a Look to the constructor and
 * supply the heading through makeTopPanel(), while the grid, strip, scrolling and editing are
 * handled here. The child objects do not exist until build() has run, so the other methods depend
 * on it.
 */
#pragma once

#include "widgets/calendar/basic_calendar.h"
#include "widgets/calendar/common/days.h"
#include "widgets/calendar/hours/hour_labels.h"

namespace qb {

class BasicCalendarAllDayPlace;
class BasicTopPanel;
class PlainTextField;
class Timer;

/// What the day view and the week view share: a heading and the all-day strip over a scrolling grid with a column of 24
/// hours for each day.
class HourGridCalendar : public BasicCalendar {
public:
    const Ref<BasicCalendarAllDayPlace>& allDayPlace() const { return _allDayPlace; }
    /// Scrolls the present time of day to the middle.
    void setCurrentDatePosition();

    void draw() override;
    // Stops the timer that build() starts, so it must not be called before build().
    void kill() override;

protected:
    struct Look {
        CalendarType type;
        // When false, the grid is hidden and the strip takes over the view's height.
        bool showTimeList;
        TextFormat taskTitle;
        TextFormat taskDescription;
        HourLabels::Look labels;
        double halfHourAlpha;
    };

    HourGridCalendar(const CalendarSetup& setup, const DayRange& days, Look look);

    void build() override;
    // Called from build() and not from the constructor, so that the derived class's override is
    // reached.
    virtual Ref<BasicTopPanel> makeTopPanel() const = 0;

    void recreateTasks() override;
    Ref<BasicCalendarTool> addGhost(const BasicCalendarTool& pressed) override;
    std::optional<Date> moveGhost(BasicCalendarTool& ghost, Point grip) override;
    Date edgeDateIn(const BasicCell& cell, const TaskItemVO& item, ItemEdge edge, Date original) const override;

    // Fixed for the object's life; the number of cells and the column width depend on it.
    const DayRange _days;
    // Created by buildGrid(). Derived views may attach a press handler once the base build() has
    // returned.
    Ref<HourLabels> _leftPanel;

private:
    void buildGrid();
    void addHourCell(Sprite& layer, Date hour);
    void buildScrollBar();
    Ref<PlainTextField> addHint(const std::string& text, double size);

    double dayWidth() const;
    double columnX(int day) const;
    void layOutCells();
    void layOutViewport();
    void layOutHints();
    Ref<BasicCalendarTool> makeTool(const Ref<TaskItemVO>& item) const;
    void drawTasksToContainer(const TaskItems& items, int day);

    void scrollTo(double gridTop);
    void scrollNearEdges(const BasicCalendarTool& ghost);
    void updateCurrentDateLineByTimer();
    void markToday();
    void updateCurrentDateLine();

    Look _look;
    Ref<BasicTopPanel> _topPanel;
    Ref<BasicCalendarAllDayPlace> _allDayPlace;
    Ref<Shape> _currentDateLine;
    Ref<Timer> _currentDateLineTimer;
    Ref<PlainTextField> _currentPlaceTextField;
    Ref<PlainTextField> _createProjectTextField;
};

} // namespace qb
