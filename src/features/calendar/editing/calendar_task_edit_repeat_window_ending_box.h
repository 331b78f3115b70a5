#pragma once

#include "base/date.h"
#include "ui/core/container.h"

namespace qb {

class CalendarTaskEditWindowDateRedactor;
class RadioButton;
class TextInput;

/// How a series ends: never, after a number of steps, or on a day. The count and the day follow each other.
class CalendarTaskEditRepeatWindowEndingBox : public Container {
public:
    /// At most this many steps, and an end at most this long after the start.
    static constexpr int MOST_STEPS = 365;
    static constexpr double LONGEST_SPAN = 365 * MS_PER_DAY;

    CalendarTaskEditRepeatWindowEndingBox();

    /// "never", "times" or "date"; another value reads back as given and counts as "never".
    const std::string& endtype() const { return _endtype; }
    void setEndtype(const std::string& type);
    /// For "times" and "date" the chosen end; for "never" a span after the start that fits the kind.
    Date endDate() const;
    void setEndDate(Date date);
    void setStartDate(Date date);
    const std::string& type() const { return _type; }
    void setType(const std::string& type);
    int repeatInterval() const { return _repeatInterval; }
    void setRepeatInterval(int interval);
    /// The number in the "After" input; 0 when empty.
    int count() const;

private:
    void orderEnd();
    void countFromDates();
    void endFromCount();
    void onDatePicked();
    void onCountTyped();
    void choose(const std::string& type);
    Date advanced(int steps) const;

    Ref<RadioButton> _never;
    Ref<RadioButton> _after;
    Ref<RadioButton> _onDate;
    Ref<TextInput> _count;
    Ref<CalendarTaskEditWindowDateRedactor> _dateField;
    Date _startDate = Date::now();
    Date _endDate = Date::now();
    std::string _endtype;
    std::string _type;
    int _repeatInterval = 1;
};

} // namespace qb
