#pragma once

#include "features/calendar/calendar_operation.h"

namespace qb {

struct AMFResult;
class Place;

/// The road of every new record: the service, the store, its folder, the bus, Google, the other users, the callback.
/// The caller's record is the one that gets the id and enters the store.
class CalendarCreation : public CalendarOperation<CalendarRecord> {
protected:
    CalendarCreation(CalendarRecord record, const Completion& onComplete, AllowGoogle allowGoogle);
    void build() override;

    /// Ends in `announce`, or nowhere when it fails.
    virtual void linkFolder() { announce(); }
    /// Ends in `finish`.
    virtual void mirror() = 0;

    void announce();
    void finish();
    /// The folder step for a place that the record names and that exists already: a place that is not listed among
    /// the calendars yet is listed among both them and the files, and the navigator lists it anew. Ends in `announce`.
    void linkExisting(const Ref<Place>& place);
    /// Lists the navigator's workspaces and projects anew, and ends in `announce`.
    void refreshNavigatorAndAnnounce();
    /// Ends a record whose place the service refused to make: it would stand for nothing, so it goes again, from the
    /// service and the store, before anyone heard of it.
    void withdraw(const AMFResult& refusal);

    CalendarRecord _record;

private:
    void onStored(const AMFResult& answer);
    void onShown(const Ref<Place>& place, const AMFResult& answer);

    AllowGoogle _allowGoogle;
};

} // namespace qb
