// Calendar records: open-ended fields under an item of the tree.
#pragma once

#include "service/store/items.h"

#include <vector>

namespace qb::service {

/// What a client may not set: the id, the creator and the annotations, which have stores of their own.
bool isReservedCalendarField(std::string_view key);

/// Gives the new record's id. The fields are taken as they are, but for the reserved ones.
Id createCalendarRecord(Database& db, Id parent, Id creator, const Value& fields);
/// The stored fields with `id` and `userId`; undefined when there is no such record.
Value calendarRecord(Database& db, Id id);
/// Takes over the defined fields, but the reserved ones; a null stays null.
void mergeCalendarRecord(Database& db, Id id, const Value& fields);
/// The records that the user may see, in the order of creation: those whose place (the nearest project, workspace or
/// account above them) counts him as a member. The walk goes down from his places only, so it costs what he sees.
std::vector<Id> calendarRecordIdsSeenBy(Database& db, Id user);

/// Removes the records in turn with all below each, as `removeItems` does, and remembers where each was for as long
/// as the session that removes them lasts.
void removeCalendarRecords(Database& db, const std::vector<Item>& records, Id session);
/// The place where a removed record was, for the session that removed it, or 0 for any other session and once that
/// one has ended.
Id removedCalendarRecordPlace(Database& db, Id id, Id session);

} // namespace qb::service
