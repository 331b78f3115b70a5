#pragma once

#include "features/calendar/calendar_creation.h"

namespace qb {

struct AMFResult;

/// Creates a workspace calendar, and its workspace unless the record names one. The callback finds both in their
/// stores.
class CalendarCreateCalendar : public CalendarCreation {
public:
    explicit CalendarCreateCalendar(CalendarRecord record, const Completion& onComplete = {},
                                    AllowGoogle allowGoogle = AllowGoogle::YES,
                                    CreateFolder createFolder = CreateFolder::YES);

private:
    void linkFolder() override;
    void onCompany(const AMFResult& answer);
    void onLinked(const AMFResult& answer);
    void mirror() override;

    CreateFolder _createFolder;
};

} // namespace qb
