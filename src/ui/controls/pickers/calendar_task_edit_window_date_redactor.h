#pragma once

#include "base/clock.h"
#include "base/date.h"
#include "ui/core/container.h"

namespace qb {

class Calendar;
class DateText;
class InputComboBox;
class TextField;
class TextInput;
class Window;

/// A field for a day and a time of day in half hours. The user's pick of either announces `Event::CHANGE`. Enter or
/// Space on the date open the sheet at once with the focus in it, which the date takes back when the sheet goes.
class CalendarTaskEditWindowDateRedactor : public Container {
public:
    CalendarTaskEditWindowDateRedactor();

    Date date() const { return _date; }
    void setDate(Date date);
    /// The moment whose UTC reading is the local reading of the calendar's selection: midnight for a picked day.
    double getUTCTime() const;

    const Ref<TextField>& label() const { return _label; }
    Ref<TextInput> inputDate() const;
    const Ref<InputComboBox>& inputTime() const { return _inputTime; }
    /// Writes the date and the times anew, in the clock format that is now in force.
    void refreshFormat();

    /// Whether the time list shows. Hidden, it still gives a picked day its time.
    bool enabledMinutes() const;
    void setEnabledMinutes(bool shown);
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

private:
    void showDate();
    void takeTimeFromList();
    void openCalendar();
    void openByKey();
    void onDayPicked();
    void takeFocusBack();
    void onTimePicked();

    Ref<TextField> _label;
    Ref<DateText> _inputDate;
    Ref<InputComboBox> _inputTime;
    Ref<Calendar> _calendar;
    Weak<Window> _window;
    DelayedCall _opening;
    Date _date = Date::now();
    bool _dayPicked = false;
    bool _enabled = true;
    /// The sheet was opened by a key, and the date takes the focus back from it.
    bool _keyOpened = false;
};

} // namespace qb
