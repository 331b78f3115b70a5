#pragma once

#include "base/date.h"
#include "platform/display/sprite.h"

namespace qb {

class CalendarCellRenderer;

/// One month sheet of a `Calendar`: the weekday names and six weeks from a Monday. A pick announces `Event::CHANGE`.
class CalendarGrid : public Sprite {
public:
    /// 0 leaves a cell its own size.
    explicit CalendarGrid(double cellWidth = 0, double cellHeight = 0);

    int month() const { return _month; }
    int year() const { return _year; }
    /// Also unmarks the selected day.
    void setMonth(int month, int year);

    /// None for a day that this sheet does not show.
    std::optional<Date> selectedDate() const { return _selectedDate; }
    void setSelectedDate(std::optional<Date> date);

private:
    void addWeekDays(double cellWidth);
    void onCellPicked(Event& event);

    std::vector<Ref<CalendarCellRenderer>> _cells;
    std::optional<Date> _selectedDate;
    int _month = 0;
    int _year = 0;
};

} // namespace qb
