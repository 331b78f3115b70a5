#pragma once

#include "base/date.h"
#include "widgets/calendar/calendar_type.h"

namespace qb {

/// What the calendar's views ask of the screen around them.
class ICalendarHost {
public:
    virtual ~ICalendarHost() = default;

    /// Where the user left the hours of the day view or of the week view; 0 for nowhere yet.
    virtual int scrollState(CalendarType view) const = 0;
    virtual void setScrollState(CalendarType view, int gridTop) = 0;
    /// True while a workspace is selected and no project, when selecting days creates projects.
    virtual bool showsProjectsHint() const = 0;
    /// The moment as a date whose local reading is the owned account's wall time; the agenda shows items so.
    virtual Date toAccountTime(Date date) const = 0;
};

} // namespace qb
