#pragma once

#include "features/calendar/calendar_creation.h"

namespace qb {

/// Creates an event, a task or a milestone.
class CalendarCreateTask : public CalendarCreation {
public:
    explicit CalendarCreateTask(CalendarRecord record, AllowGoogle allowGoogle = AllowGoogle::YES,
                                const Completion& onComplete = {});

private:
    void mirror() override;
};

} // namespace qb
