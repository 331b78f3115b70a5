#pragma once

#include "ui/core/container.h"

namespace qb {

class RadioButton;

/// Whether a monthly series keeps the day of the month or the weekday and its ordinal.
class CalendarTaskEditRepeatWindowRepeatByRadiobox : public Container {
public:
    CalendarTaskEditRepeatWindowRepeatByRadiobox();

    /// 1 for the day of the month, 2 for the day of the week.
    int selectedType() const;

private:
    void choose(int type);

    Ref<RadioButton> _byDayOfMonth;
    Ref<RadioButton> _byDayOfWeek;
};

} // namespace qb
