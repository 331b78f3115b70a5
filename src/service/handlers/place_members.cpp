#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/account_members.h"
#include "service/handlers/handlers.h"
#include "service/store/places.h"

namespace qb::service {
namespace {

// A member is taken out only by someone who could have given him his role; the owner never is.
template <Kind KIND> Value removeMember(Call& call) {
    const Item place =
        call.require(KIND == Kind::Company ? Right::ManageCompanies : Right::ManageProjects, KIND, call.id(0));
    const Id member = call.id(1);
    const Role role = call.access.roleOf(member, place);
    if (role == Role::None)
        throw Refusal::invalid("This user is no member here.");
    if (member == call.user() || !call.access.mayAssign(call.user(), role, place))
        throw Refusal::forbidden();
    // He stays in the account, so the others keep him in its list; his own client drops the place.
    AccountMembers(call, getItem(call.db, place.account)).announceLeavingPlace(member, place);
    revoke(call.db, member, place.id);
    if (!call.access.may(member, Right::See, place.id))
        call.pushChange(
            {member}, wordOf(KIND),
            Value::record({{"action", "remove"}, {"companyId", place.company}, {"projectId", place.project}}));
    return KIND == Kind::Company ? call.records().company(place.id) : call.records().project(place.id);
}

} // namespace

void addMemberHandlers(Api& api) {
    api.method("Service_User.deleteCompanyUser", removeMember<Kind::Company>);
    api.method("Service_User.deleteProjectUser", removeMember<Kind::Project>);
}

} // namespace qb::service
