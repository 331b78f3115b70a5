#pragma once

#include "base/value.h"
#include "ui/core/container.h"

#include <array>

namespace qb {

class Checkbox;

/// Seven boxes, Monday first, for the days of a weekly series.
class CalendarTaskEditRepeatWindowWeekDaysBox : public Container {
public:
    CalendarTaskEditRepeatWindowWeekDaysBox();

    std::array<bool, 7> days() const;
    /// Element i is true for each ticked day and unset for the others; as long as the last ticked day needs.
    Value selectedDays() const;

private:
    std::array<Ref<Checkbox>, 7> _boxes;
};

} // namespace qb
