#pragma once

#include "platform/text/text_format.h"
#include "widgets/calendar/hours/basic_top_panel.h"

namespace qb {

class PlainTextField;

/// The day view's heading: the name of the weekday.
class DayCalendarTopPanel : public BasicTopPanel {
public:
    DayCalendarTopPanel(Date showDate, const TextFormat& format);

    void setCurrentDate(Date now) override;
    void draw() override;

private:
    Date _showDate;
    bool _isCurrentDay = false;
    Ref<PlainTextField> _title;
};

} // namespace qb
