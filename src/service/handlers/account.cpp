#include "base/text.h"
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"
#include "service/store/places.h"
#include "service/system/time.h"

namespace qb::service {
namespace {

constexpr std::size_t LONGEST_ZONE = 64;

Item managedAccount(const Call& call) {
    return call.require(Right::ManageAccount, Kind::Account, call.id(0));
}

// The value is the clients' own: some of theirs name no real zone.
Value setTimezone(Call& call) {
    const std::string zone = call.name(1, "a time zone", LONGEST_ZONE);
    call.db.run("UPDATE accounts SET timezone = ? WHERE id = ?", zone, managedAccount(call).id);
    return Value::record({{"offset", zoneOffset(zone)}});
}

Value removeAccountLogo(Call& call) {
    call.db.run("UPDATE accounts SET logo = NULL WHERE id = ?", managedAccount(call).id);
    return true;
}

Value leaveAccount(Call& call) {
    const Item account = call.require(Right::See, Kind::Account, call.id(0));
    if (call.access.roleOf(call.user(), account) == Role::Owner)
        throw Refusal::invalid("You cannot leave your own account.");
    std::vector<Id> companies;
    for (const Value accessList = call.records().accountUser(call.user(), account.id)["companies"];
         const Value& company : accessList.items())
        companies.push_back(company["id"].toId());
    revoke(call.db, call.user(), account.id);
    call.pushChange(call.others(account), "user",
                    Value::record({{"action", "remove"},
                                   {"userId", call.user()},
                                   {"accountId", concat(account.id)},
                                   {"companyId", join(companies, ",")},
                                   {"projectId", ""}}));
    return true;
}

} // namespace

void addAccountHandlers(Api& api) {
    api.method("Service_Account.setTimezone", setTimezone);
    api.method("Service_Auth.removeAccountLogo", removeAccountLogo);
    api.method("Service_Auth.leaveAccount", leaveAccount);
}

} // namespace qb::service
