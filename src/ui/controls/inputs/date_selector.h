#pragma once

#include "base/date.h"
#include "ui/controls/inputs/date_text.h"

namespace qb {

class Calendar;
class KeyboardEvent;
class OutsideWatch;

/// A small box that shows a date, today at first, and opens a month sheet. Picking a day announces `Event::CHANGE`.
/// Opened by Enter or Space, the sheet takes the focus for its keys, Escape closes it, and the focus comes back.
class DateSelector : public DateText {
public:
    DateSelector();

    Date selectedDate() const;
    void setSelectedDate(Date date);

    /// The box always shows the date.
    void setText(const std::string&) override {}
    void setPromt(const std::string&) override {}

    void open();
    void close();
    /// Takes the sheet apart; the selector does not open afterwards.
    void remove();

protected:
    void build() override;

private:
    enum class State { CLOSED, OPEN, CLOSING, REMOVED };

    void showDate();
    void onDayPicked();
    void onCalendarKey(KeyboardEvent& event);
    /// From the sheet, when it goes, to the box.
    void takeFocusBack();
    void takeCalendarOff();

    Ref<Calendar> _calendar;
    Ref<OutsideWatch> _outsideClicks;
    State _state = State::CLOSED;
};

} // namespace qb
