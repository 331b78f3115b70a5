#pragma once

#include "features/calendar/calendar_creation.h"

namespace qb {

/// Creates a project bar, and its project unless the record names one. The callback finds both in their stores.
class CalendarCreateProject : public CalendarCreation {
public:
    explicit CalendarCreateProject(CalendarRecord record, const Completion& onComplete = {},
                                   AllowGoogle allowGoogle = AllowGoogle::YES,
                                   CreateFolder createFolder = CreateFolder::YES);

private:
    void linkFolder() override;
    void mirror() override;

    CreateFolder _createFolder;
};

} // namespace qb
