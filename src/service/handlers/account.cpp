/*
 * Answers the clients' calls about an account: its settings, usage, groups and members. Handlers
 * take their arguments by position, check the caller's right to the account first or before they
 * write, and return what the client shows next. Changes to members go through AccountMembers,
 * which also notifies the other users. People who were invited but have not accepted are no
 * members yet, so listing, removing and changing roles each treat them separately.
 */
#include "base/text.h"
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/account_members.h"
#include "service/handlers/handlers.h"
#include "service/handlers/invitations.h"
#include "service/media/contents.h"
#include "service/store/database.h"
#include "service/store/places.h"
#include "service/system/time.h"

#include <unordered_set>

namespace qb::service {
namespace {

constexpr std::size_t LONGEST_ZONE = 64;
constexpr std::size_t LONGEST_GROUP_NAME = 25;
constexpr double GIGABYTE = 1024.0 * 1024 * 1024;
/// The clock formats that clients offer: 12 and 24 hours.
constexpr int CLOCK_FORMATS = 2;

// The index says which argument holds the account's id. Handlers use the returned item rather than
// the raw argument, so that the right has been checked for the very id they write to.
Item managedAccount(const Call& call, std::size_t index = 0) {
    return call.require(Right::ManageAccount, Kind::Account, call.id(index));
}

// The value is the clients' own: some of theirs name no real zone.
Value setTimezone(Call& call) {
    const std::string zone = call.name(1, "a time zone", LONGEST_ZONE);
    call.db.run("UPDATE accounts SET timezone = ? WHERE id = ?", zone, managedAccount(call).id);
    return Value::record({{"offset", zoneOffset(zone)}});
}

Value setDateFormat(Call& call) {
    const Item account = managedAccount(call);
    const double format = call.number(1);
    // The number is compared before it is converted, so 0.5 is refused instead of being cut down
    // to 0. Just 0 and 1 pass.
    if (format != 0 && format != CLOCK_FORMATS - 1)
        throw Refusal::invalid("This choice does not exist.");
    call.db.run("UPDATE accounts SET date_format = ? WHERE id = ?", toInt(format), account.id);
    return toInt(format);
}

Value setHttps(Call& call) {
    const Item account = managedAccount(call);
    call.db.run("UPDATE accounts SET is_https = ? WHERE id = ?", call[1].truthy(), account.id);
    return call[1].truthy();
}

Value getInfo(Call& call) {
    const Item account = managedAccount(call);
    // The row can be dereferenced unchecked because managedAccount has just found this account.
    // The quota is kept in bytes: 5368709120 is reported as 5.
    const Row row = *call.db.row("SELECT quota FROM accounts WHERE id = ?", account.id);
    return Value::record({{"balance", 0},
                          {"plan", Value::record({{"name", "Local"}})},
                          {"used_users", call.db.id("SELECT count(*) FROM members WHERE place_id = ?", account.id)},
                          {"limit_users", 0},
                          {"used_storage", static_cast<double>(usedSpace(call.db, account.id)) / GIGABYTE},
                          {"limit_storage", row.number("quota") / GIGABYTE}});
}

Value removeAccountLogo(Call& call) {
    call.db.run("UPDATE accounts SET logo = NULL WHERE id = ?", managedAccount(call).id);
    return true;
}

Value leaveAccount(Call& call) {
    // Seeing the account is enough here, since members without any right to manage it may leave
    // too.
    const Item account = call.require(Right::See, Kind::Account, call.id(0));
    if (call.access.roleOf(call.user(), account) == Role::Owner)
        throw Refusal::invalid("You cannot leave your own account.");
    AccountMembers members(call, account);
    // The notices go out first, because they are worked out from the memberships that takeOut
    // deletes.
    members.announceLeaving(call.user());
    members.takeOut(call.user());
    return true;
}

Value getUsers(Call& call) {
    const Item account = managedAccount(call);
    Value list = Value::list();
    // Members come first, in order of their ids, and open invitations follow in the same list.
    for (const Id member : call.db.ids("SELECT user_id FROM members WHERE place_id = ? ORDER BY user_id", account.id))
        list.push(call.records().accountUser(member, account.id));
    for (Value& invitee : invitees(call, account))
        list.push(std::move(invitee));
    return list;
}

Value addGroup(Call& call) {
    const Item account = managedAccount(call);
    const std::string name = call.name(1, "a group name", LONGEST_GROUP_NAME);
    const Id group = call.db.insert("INSERT INTO user_groups (account_id, name) VALUES (?, ?)", account.id, name);
    return Value::record({{"id", group}, {"name", name}, {"is_main", false}});
}

Value delGroup(Call& call) {
    // The first argument is a group, not an account. The account is read from the group's row, and
    // the caller's right is then checked against that.
    const Row group = accountGroup(call, call.id(0));
    const Item account = call.require(Right::ManageAccount, Kind::Account, group.id("account_id"));
    if (group.flag("is_main"))
        throw Refusal::invalid("The main group cannot be removed.");
    AccountMembers members(call, account);
    Value removed = Value::list();
    // Zero stands for no target, in which case the members are removed. A target must belong to
    // the same account, or accountGroup refuses it.
    const Id target = call[1].isNothing() ? 0 : accountGroup(call, call.id(1), account.id).id();
    if (target == group.id())
        throw Refusal::invalid("Please choose another group.");
    // Those whom the caller may not take out, himself among them, go to the main group instead. They are moved only
    // once the others have left, who would otherwise hear of members they no longer share an account with.
    if (!target) {
        // ofGroup returns a list of its own, so removing members does not disturb the loop.
        for (const Id member : members.ofGroup(group.id()))
            if (members.mayRemove(member))
                removed.push(members.remove(member));
        // Those invited into it who have not accepted are listed with it, and go with its users.
        for (const Id invitee : invitedIntoGroup(call.db, group.id()))
            if (!members.isMember(invitee) && withdrawInvitations(call.db, invitee, account.id))
                removed.push(invitee);
    }
    // Invitations that still name the group have to move before it is deleted. With no target they
    // go to the main group, as the remaining members do.
    moveInvitations(call.db, group.id(), target ? target : mainGroup(call.db, account.id));
    // The group is read again, so those removed above no longer appear. With a target, nobody was
    // removed and everyone moves.
    for (const Id member : members.ofGroup(group.id())) {
        // Moving alters the group but no places, so the comparison in announceChange yields a
        // plain change and no notice of joining or leaving.
        const AccountMembers::Places places = members.placesOf(member);
        members.moveToGroup(member, target ? target : mainGroup(call.db, account.id));
        members.announceChange(member, places);
    }
    call.db.run("DELETE FROM user_groups WHERE id = ?", group.id());
    return removed;
}

// One who was invited and has not accepted is no member yet: removing him withdraws his invitation.
Value removeUser(Call& call, AccountMembers& members, const Item& account, Id user) {
    // If there was no invitation to withdraw, the call falls through to mayRemove, which decides
    // about the id. Either way the result is the user's id.
    if (!members.isMember(user) && withdrawInvitations(call.db, user, account.id))
        return user;
    if (!members.mayRemove(user))
        throw Refusal::forbidden();
    return members.remove(user);
}

Value delUsers(Call& call) {
    const Item account = managedAccount(call);
    AccountMembers members(call, account);
    Value removed = Value::list();
    std::unordered_set<Id> named;
    // An id named twice is handled once, as the second round would meet someone already removed:
    // 7, 9, 7 removes 7 and then 9.
    for (const Value& each : call[1].items())
        if (named.insert(each.toId()).second)
            removed.push(removeUser(call, members, account, each.toId()));
    return removed;
}

Value delUser(Call& call) {
    const Item account = managedAccount(call);
    AccountMembers members(call, account);
    // The single id is returned in a list, the same shape that delUsers gives.
    return Value::list({removeUser(call, members, account, call.id(1))});
}

Value updateRoles(Call& call) {
    const Item account = managedAccount(call);
    AccountMembers members(call, account);
    const Id member = call.id(1);
    // The group is checked against this account before anything is changed, for members and
    // invitees alike.
    const Id group = accountGroup(call, call.id(2), account.id).id();
    // An open invitation is revised in place and its role returned. If there is none,
    // requireManageable refuses, because it accepts members only; it refuses the caller himself as
    // well.
    if (!members.isMember(member))
        if (const std::optional<Value> role = reviseInvitation(call, account, member, group, call[3], call[4].text()))
            return *role;
    members.requireManageable(member);
    // The places must be read before the access list is applied, since announceChange finds what
    // was gained or lost by comparing them with the later ones.
    const AccountMembers::Places before = members.placesOf(member);
    members.moveToGroup(member, group);
    // An empty list leaves roles and places alone, even if a role word was sent: only the group
    // changes.
    if (!call[3].items().empty())
        members.applyAccessList(member, call[3], call[4].text());
    members.announceChange(member, before);
    // The role is looked up afresh, because the access list can lead to another account role than
    // the word that was sent.
    return wordOf(call.access.roleOf(member, account));
}

} // namespace

// These names are the ones that callers use, so renaming a function here is harmless but changing
// its string is not. The last two answer under a different service name.
void addAccountHandlers(Api& api) {
    api.method("Service_Account.setTimezone", setTimezone);
    api.method("Service_Account.setDateFormat", setDateFormat);
    api.method("Service_Account.setHttps", setHttps);
    api.method("Service_Account.getInfo", getInfo);
    api.method("Service_Account.getUsers", getUsers);
    api.method("Service_Account.addGroup", addGroup);
    api.method("Service_Account.delGroup", delGroup);
    api.method("Service_Account.delUsers", delUsers);
    api.method("Service_Account.delUser", delUser);
    api.method("Service_Account.updateRoles", updateRoles);
    api.method("Service_Auth.removeAccountLogo", removeAccountLogo);
    api.method("Service_Auth.leaveAccount", leaveAccount);
}

} // namespace qb::service
