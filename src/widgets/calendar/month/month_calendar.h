#pragma once

#include "widgets/calendar/basic_calendar.h"
#include "widgets/calendar/common/days.h"

namespace qb {

class MonthCalendarCell;

/// The whole weeks of a month, with a bar for each week that an item covers.
class MonthCalendar : public BasicCalendar {
public:
    explicit MonthCalendar(const CalendarSetup& setup);

    void draw() override;

protected:
    void build() override;
    void recreateTasks() override;
    Ref<BasicCalendarTool> addGhost(const BasicCalendarTool& pressed) override;
    std::optional<Date> moveGhost(BasicCalendarTool& ghost, Point grip) override;

private:
    MonthCalendarCell& cellAt(int day) const;
    void onCellDown(const MouseEvent& event);
    /// The slot that the item had, while that is free on all its days; else the lowest such. False without one.
    bool takeSlot(TaskItemVO& item, DayRange::Span span);
    void addPieces(const Ref<TaskItemVO>& item, DayRange::Span span);

    DayRange _days;
};

} // namespace qb
