#pragma once

#include "platform/text/text_format.h"
#include "widgets/calendar/hours/basic_top_panel.h"

namespace qb {

class DayBandCell;
class DayRange;

/// The week view's heading: seven days, each of which sends `CalendarEvent::GOTO_DAY` when it is pressed.
class WeekCalendarTopPanel : public BasicTopPanel {
public:
    WeekCalendarTopPanel(const DayRange& week, const TextFormat& format);

    void setCurrentDate(Date now) override;
    void draw() override;

private:
    std::vector<Ref<DayBandCell>> _cells;
};

} // namespace qb
