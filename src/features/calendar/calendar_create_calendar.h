#pragma once

#include "features/calendar/calendar_creation.h"

namespace qb {

/// Creates a workspace calendar, and its workspace unless the record names one. The callback finds both in their
/// stores.
class CalendarCreateCalendar : public CalendarCreation {
public:
    explicit CalendarCreateCalendar(CalendarRecord record, const Completion& onComplete = {},
                                    AllowGoogle allowGoogle = AllowGoogle::YES,
                                    CreateFolder createFolder = CreateFolder::YES);

private:
    void linkFolder() override;
    void mirror() override;

    CreateFolder _createFolder;
};

} // namespace qb
