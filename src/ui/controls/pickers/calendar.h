#pragma once

#include "base/date.h"
#include "platform/display/sprite.h"

namespace qb {

class CalendarGrid;
class IconButton;
class KeyboardEvent;
class TextField;

/// The month sheet from which the user picks a local day, which announces `Event::CHANGE`. It starts on today. With the
/// focus, the arrows move the marked day by a day or a week, across months, and Enter or Space picks the marked day.
class Calendar : public Sprite {
public:
    Calendar();

    /// As it was set, or the picked day at midnight.
    std::optional<Date> selectedDate() const { return _selectedDate; }
    /// Shows the date's month at once. None unmarks the day and leaves the month.
    void setSelectedDate(std::optional<Date> date);

    /// Takes the picker apart; it is not used afterwards.
    void remove();

private:
    void drawBackground();
    Ref<IconButton> addMonthButton(int step);
    void addSheet();
    void showMonth(Date date);
    void slideTo(Date date);
    void onDayPicked();
    void onKeyDown(KeyboardEvent& event);
    void markDay(Date day);

    Ref<TextField> _title;
    Ref<Sprite> _holder;
    Ref<CalendarGrid> _sheet;
    std::optional<Date> _selectedDate;
    /// The day the keys have marked, which Enter picks: the selected one at first.
    std::optional<Date> _markedDate;
};

} // namespace qb
