/*
 * Announces a freshly made workspace or project: the caller's record is read once, serves as the
 * source of the listing flags in the "add" push to the other members, and is returned as the
 * answer.
 */
#include "service/handlers/place_pushes.h"

#include "service/api/call.h"
#include "service/store/marks.h"

namespace qb::service {

Value announceNewPlace(Call& call, const Item& place) {
    const bool isCompany = place.kind == Kind::Company;
    const Value record = isCompany ? call.records().company(place.id) : call.records().project(place.id);
    Value fields = Value::record({{"action", "add"},
                                  {"companyId", place.company},
                                  {"name", place.name},
                                  {"isFile", record["isFile"]},
                                  {"isCalendar", record["isCalendar"]}});
    // For a company, companyId alone identifies the new place.
    if (!isCompany)
        fields.set("projectId", place.id);
    const std::vector<Id> others = call.others(place);
    markUnseen(call.db, call.user(), place.id, Unseen::New);
    call.pushChange(others, wordOf(place.kind), fields);
    return record;
}

} // namespace qb::service
