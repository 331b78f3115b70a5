/*
 * Creates workspaces and projects and takes single members out of them, for calls that arrive by
 * the method names registered at the end. Each handler has the caller's right to the account or
 * place checked before it changes the store. Both creators read the same listing flags and answer
 * through announceNewPlace, while a removal pushes its own change record.
 */
#include "base/text.h"
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"
#include "service/handlers/place_pushes.h"
#include "service/store/places.h"

namespace qb::service {
namespace {

// The first of the three flags asks for a linked calendar record, which the calendars keep; the place itself is
// listed by the other two.
Listing listingFrom(const Call& call, std::size_t isFile) {
    // With isFile at 3, argument 3 decides the files and argument 4 the calendars; argument 2 is
    // not read here.
    const Listing listing{call[isFile].isSet(), call[isFile + 1].isSet()};
    if (!listing.inFiles && !listing.inCalendars)
        throw Refusal::invalid("It has to be listed among the files or among the calendars.");
    return listing;
}

Value addCompany(Call& call) {
    const std::string name = call.name(0, "a name");
    const Item account = call.require(Right::ManageCompanies, Kind::Account, call.id(1));
    const Id company = createCompany(call.db, account.id, call.user(), name, listingFrom(call, 3));
    return announceNewPlace(call, getItem(call.db, company));
}

// The parent's id comes first and the name second, the reverse of addCompany.
Value addProject(Call& call) {
    const Item company = call.require(Right::ManageProjects, Kind::Company, call.id(0));
    const Id project = createProject(call.db, company.id, call.user(), call.name(1, "a name"), listingFrom(call, 3));
    return announceNewPlace(call, getItem(call.db, project));
}

// A member is taken out only by someone who could have given him his role; the owner never is.
template <Kind KIND> Value removeMember(Call& call) {
    const Item place =
        call.require(KIND == Kind::Company ? Right::ManageCompanies : Right::ManageProjects, KIND, call.id(0));
    const Id member = call.id(1);
    const Role role = call.access.roleOf(member, place);
    // Tested before the rights, so that a user without a role here gets this answer and mayAssign
    // is not asked about Role::None.
    if (role == Role::None)
        throw Refusal::invalid("This user is no member here.");
    if (member == call.user() || !call.access.mayAssign(call.user(), role, place))
        throw Refusal::forbidden();
    // The recipients are gathered while he still holds his role. For a workspace, projectId goes
    // out as empty text, not as "0".
    call.pushChange(call.others(place), "user",
                    Value::record({{"action", "remove"},
                                   {"userId", member},
                                   {"accountId", concat(place.account)},
                                   {"companyId", concat(place.company)},
                                   {"projectId", place.project ? concat(place.project) : ""}}));
    revoke(call.db, member, place.id);
    // Read after the revoke, so that the answer reflects the removal.
    return KIND == Kind::Company ? call.records().company(place.id) : call.records().project(place.id);
}

} // namespace

void addAdminHandlers(Api& api) {
    api.method("Service_Admin.addCompany", addCompany);
    api.method("Service_Admin.addProject", addProject);
    api.method("Service_User.deleteCompanyUser", removeMember<Kind::Company>);
    api.method("Service_User.deleteProjectUser", removeMember<Kind::Project>);
}

} // namespace qb::service
