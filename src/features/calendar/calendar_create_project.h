#pragma once

#include "features/calendar/calendar_creation.h"

namespace qb {

struct AMFResult;

/// Creates a project bar, and its project unless the record names one. The callback finds both in their stores.
class CalendarCreateProject : public CalendarCreation {
public:
    explicit CalendarCreateProject(CalendarRecord record, const Completion& onComplete = {},
                                   AllowGoogle allowGoogle = AllowGoogle::YES,
                                   CreateFolder createFolder = CreateFolder::YES);

private:
    void linkFolder() override;
    void onProject(const AMFResult& answer);
    void onLinked(const AMFResult& answer);
    void mirror() override;

    CreateFolder _createFolder;
};

} // namespace qb
