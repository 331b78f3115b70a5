#pragma once

#include "widgets/calendar/hours/hour_grid_calendar.h"

namespace qb {

/// Sunday to Saturday as seven columns of hours.
class WeekCalendar : public HourGridCalendar {
public:
    explicit WeekCalendar(const CalendarSetup& setup);

protected:
    Ref<BasicTopPanel> makeTopPanel() const override;

private:
    static Look lookOf(const StyleItemVO& style);
};

} // namespace qb
