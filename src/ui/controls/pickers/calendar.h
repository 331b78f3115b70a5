#pragma once

#include "base/date.h"
#include "platform/display/sprite.h"
#include "ui/controls/pressable.h"

namespace qb {

class CalendarGrid;
class IconButton;
class TextField;

/// The month sheet from which the user picks a local day, which announces `Event::CHANGE`. It starts on today. With the
/// focus, which it shows, the arrows move the marked day by a day or a week, across months, and Enter or Space picks
/// the marked day. A stop of its own, so that the month buttons inside it are none: the keys move the months along.
class Calendar : public Sprite, public Pressable {
public:
    Calendar();

    /// As it was set, or the picked day at midnight.
    std::optional<Date> selectedDate() const { return _selectedDate; }
    /// Shows the date's month at once. None unmarks the day and leaves the month.
    void setSelectedDate(std::optional<Date> date);

    /// Takes the picker apart; it is not used afterwards.
    void remove();

protected:
    Rect focusRing() const override;
    bool activatesOn(int keyCode) const override;
    bool answerKey(int keyCode) override;

private:
    void drawBackground();
    Ref<IconButton> addMonthButton(int step);
    void addSheet();
    void showMonth(Date date);
    void slideTo(Date date);
    void onDayPicked();
    void markDay(Date day);

    Ref<TextField> _title;
    Ref<Sprite> _holder;
    Ref<CalendarGrid> _sheet;
    std::optional<Date> _selectedDate;
    /// The day the keys have marked, which Enter picks: the selected one at first.
    std::optional<Date> _markedDate;
};

} // namespace qb
