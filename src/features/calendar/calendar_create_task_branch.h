#pragma once

#include "features/calendar/calendar_operation.h"

namespace qb {

/// Creates the project bar and the workspace calendar that are missing above a stored record.
class CalendarCreateTaskBranch : public CalendarOperation<CalendarRecord> {
public:
    explicit CalendarCreateTaskBranch(CalendarRecord record, AllowGoogle allowGoogle = AllowGoogle::YES,
                                      const Completion& onComplete = {});

private:
    void build() override;
    void createNext();

    CalendarRecord _record;
    AllowGoogle _allowGoogle;
    CalendarRecords _missing;
};

} // namespace qb
