#pragma once

#include "widgets/calendar/hours/hour_grid_calendar.h"

namespace qb {

/// One day as a column of hours. A press on an hour's label selects that hour.
class DayCalendar : public HourGridCalendar {
public:
    explicit DayCalendar(const CalendarSetup& setup);

protected:
    void build() override;
    Ref<BasicTopPanel> makeTopPanel() const override;

private:
    static Look lookOf(const StyleItemVO& style);
    void onLeftPanelMouseDown(int hour);
};

} // namespace qb
