#pragma once

#include "features/calendar/calendar_operation.h"

namespace qb {

struct AMFResult;

/// Saves a record, whole or only some fields with its id; then renames its folder, patches its Google copy and tells
/// the other users. Whatever those steps need beyond the given fields comes from the stored record.
class CalendarChangeElement : public CalendarOperation<CalendarRecord> {
public:
    explicit CalendarChangeElement(CalendarRecord record, AllowGoogle allowGoogle = AllowGoogle::YES,
                                   const Completion& onComplete = {});

private:
    void build() override;
    void onAnswer(const AMFResult& answer);
    void onSaved(const CalendarRecord& stored);
    void renameFolder();
    void finish();

    CalendarRecord _record;
    AllowGoogle _allowGoogle;
};

} // namespace qb
