/*
 * Rebuilds two membership messages for each recipient out of the ids that the sender names. The
 * rights of sender, member and recipient decide what stays in them, and an empty value comes back
 * when nothing is left to tell.
 */
#include "base/text.h"
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"

// Receivers change their member lists on these relays, so each is rebuilt from the store.
namespace qb::service {
namespace {

// Keeps an id only if its place exists, the sender manages some place of that account, and member
// and recipient may both see it. Of "4,9", a recipient who may not see 9 gets "4".
std::string sharedPlaces(const Call& call, const Value& idList, Id member, Id recipient) {
    std::vector<Id> shared;
    for (const std::string& id : split(idList.text(), ",")) {
        const std::optional<Item> place = findItem(call.db, Value(id).toId());
        if (place && call.access.managesAnyPlaceOf(call.user(), place->account) &&
            call.access.may(member, Right::See, place->id) && call.access.may(recipient, Right::See, place->id))
            shared.push_back(place->id);
    }
    return join(shared, ",");
}

Value addNewUser(Call& call, const Value& data, Id recipient) {
    const Id member = data["userId"].toId();
    const std::string companies = sharedPlaces(call, data["companyId"], member, recipient);
    const std::string projects = sharedPlaces(call, data["projectId"], member, recipient);
    // One list with a place in it is enough; the other then goes out empty.
    if (companies.empty() && projects.empty())
        return {};
    return Value::record({{"action", "add"}, {"userId", member}, {"companyId", companies}, {"projectId", projects}});
}

Value updatedUserRoles(Call& call, const Value& data, Id recipient) {
    const Id account = data["accountId"].toId();
    if (!call.access.managesAnyPlaceOf(call.user(), account) || !call.access.may(recipient, Right::See, account))
        return {};
    // Read for the recipient, not for the sender, of whose user object only the id is used.
    const Records records(call.db, call.site, recipient);
    return Value::record({{"accountId", account}, {"user", records.accountUser(data["user"]["id"].toId(), account)}});
}

} // namespace

void addMembershipRelays(Api& api) {
    api.relay("addNewUser", addNewUser);
    api.relay("updatedUserRoles", updatedUserRoles);
    // Its receiver only drops the sender from his own contact list.
    api.relay("removeUserFromAccountAndFriends");
}

} // namespace qb::service
