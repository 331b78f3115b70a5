#include "service/handlers/invitations.h"

#include "base/lists.h"
#include "base/text.h"
#include "service/api/api.h"
#include "service/api/backend.h"
#include "service/api/presence.h"
#include "service/handlers/account_members.h"
#include "service/handlers/handlers.h"
#include "service/store/places.h"
#include "service/store/users.h"
#include "service/system/time.h"

#include <algorithm>
#include <ranges>

namespace qb::service {
namespace {

constexpr std::int64_t INVITATION_LIFETIME_MS = 7 * DAY_MS;
/// The path of the link; the token follows it.
constexpr std::string_view LINK_PATH = "/confirm/";

std::string nameOf(Call& call, Id user) {
    return call.records().user(user)["name"].text();
}

Mail invitationMail(const std::string& email, const std::string& inviter, const Item& account, const std::string& note,
                    const std::string& link) {
    return {email, concat(inviter, " has invited you to Quillbrook"),
            concat(inviter, " has shared places of the account \"", account.name, "\" with you.\n\n",
                   note.empty() ? "" : concat(note, "\n\n"),
                   "To accept, open this link within a week. It asks for the password of your Quillbrook account, "
                   "or for one to choose if you have none yet:\n\n",
                   link,
                   "\n\nThen sign in to Quillbrook with this address to find them.\n"
                   "If you did not expect this invitation, do nothing: nothing is shared until it is accepted.\n")};
}

// Until he accepts, his inviter knows of him the address and the places that he offered: nothing that the user wrote
// himself, nor since when the address has been registered.
Value asInvitee(Value record) {
    const std::string email = record["email"].text();
    record.set("type", "invite");
    record.set("name", email.substr(0, email.find('@')));
    record.set("userpic", nullptr);
    for (const char* key : {"first_name", "last_name", "phone_mobile", "phone_work", "phone_home", "created"})
        record.set(key, "");
    return record;
}

// A member of the account gains nobody new to see, so he is given the places at once, as a change of roles would.
Value shareWithMember(Call& call, AccountMembers& members, const Invitation& invitation, const Item& account,
                      const std::string& email) {
    members.requireManageable(invitation.user);
    const AccountMembers::Places before = members.placesOf(invitation.user);
    members.addToAccount(invitation.user, invitation.group);
    members.applyAccessList(invitation.user, invitation.access, invitation.roleWord, AccountMembers::Merge::Keep);
    members.announceAddition(invitation.user, before);
    const std::string inviter = nameOf(call, call.user());
    call.mail({email, concat(inviter, " has shared places with you"),
               concat(inviter, " has shared places of the account \"", account.name,
                      "\" with you.\n\nSign in to Quillbrook to find them.\n")});
    return call.records().accountUser(invitation.user, account.id);
}

// Counted before the call, once however often its work runs, as sign-ups are. A visitor is refused by the call.
Value admitInviter(const Preparation& preparation) {
    Id inviter = 0;
    preparation.backend.serve("the inviter", [&](Call& call) {
        inviter = sessionWithSecret(call.sessions, call.db, preparation.sessionSecret).user;
    });
    if (inviter)
        preparation.backend.passwordGuard().admitInvitation(inviter, preparation.source);
    return {};
}

Value inviteUser(Call& call) {
    const Item account = call.require(Right::ManageAccount, Kind::Account, call.id(0));
    AccountMembers members(call, account);
    const Id group = call[3].isNothing() ? 0 : accountGroup(call, call.id(3), account.id).id();
    const Id user = members.addressee(trimmed(call.text(1)));
    // The address is matched in any letter case, but proved as it was registered: a mailbox may tell cases apart.
    const std::string email = call.records().user(user)["email"].text();
    const Invitation invitation{.user = user,
                                .account = account.id,
                                .inviter = call.user(),
                                .group = group,
                                .access = call[4],
                                .roleWord = call[5].text()};
    if (members.isMember(invitation.user))
        return shareWithMember(call, members, invitation, account, email);
    const Value record = members.previewInvitation(invitation);
    const std::string token = addInvitation(call.db, invitation, INVITATION_LIFETIME_MS);
    call.mail(invitationMail(email, nameOf(call, call.user()), account, call.text(2),
                             concat(call.site.secureUrl, LINK_PATH, token)));
    return asInvitee(record);
}

InvitationPage pageOf(Call& call, const Invitation& invitation) {
    return {call.records().user(invitation.user)["email"].text(), nameOf(call, invitation.inviter),
            getItem(call.db, invitation.account).name};
}

void takeOverAddress(Call& call, Id user, const TypedPassword& password) {
    const Row row = *call.db.row("SELECT password_hash FROM users WHERE id = ?", user);
    if (password.matchesRead && row.text("password_hash") == password.readHash)
        return;
    setPassword(call.db, user, password.newHash);
    call.db.run("DELETE FROM sessions WHERE user_id = ?", user);
    // What the holder of the old password linked to the account is his, not the address owner's.
    call.db.run("UPDATE users SET sealed_refresh_token = NULL WHERE id = ?", user);
    call.db.run("DELETE FROM cloud_links WHERE user_id = ?", user);
    call.presence.dropClosedSession(call, user);
}

} // namespace

std::vector<Value> invitees(Call& call, const Item& account) {
    AccountMembers members(call, account);
    std::vector<Value> listed;
    std::vector<Id> seen;
    std::vector<Invitation> invitations = openInvitations(call.db, account.id);
    // His latest invitation is the one that he is shown with.
    for (auto each = invitations.rbegin(); each != invitations.rend(); ++each) {
        if (contains(seen, each->user) || members.isMember(each->user))
            continue;
        seen.push_back(each->user);
        try {
            listed.push_back(asInvitee(members.previewInvitation(*each)));
        } catch (const Refusal&) {
        }
    }
    return listed;
}

std::optional<Value> reviseInvitation(Call& call, const Item& account, Id user, Id group, const Value& access,
                                      const std::string& roleWord) {
    const std::vector<Invitation> invitations = openInvitations(call.db, account.id);
    const auto latest = std::ranges::find(invitations | std::views::reverse, user, &Invitation::user);
    if (latest == invitations.rend())
        return std::nullopt;
    Invitation revised = *latest;
    revised.inviter = call.user();
    revised.group = group;
    if (!access.items().empty()) {
        revised.access = access;
        revised.roleWord = roleWord;
    }
    const Value record = AccountMembers(call, account).previewInvitation(revised);
    reviseInvitations(call.db, revised);
    return record["role"];
}

std::optional<InvitationPage> readInvitation(Call& call, const std::string& token) {
    const std::optional<Invitation> invitation = findInvitation(call.db, token);
    return invitation ? std::optional(pageOf(call, *invitation)) : std::nullopt;
}

std::optional<std::string> invitedPasswordHash(Call& call, const std::string& token) {
    const std::optional<Invitation> invitation = findInvitation(call.db, token);
    if (!invitation)
        return std::nullopt;
    return call.db.row("SELECT password_hash FROM users WHERE id = ?", invitation->user)->text("password_hash");
}

std::optional<InvitationPage> acceptInvitation(Call& call, const std::string& token, const TypedPassword& password) {
    const std::optional<Invitation> invitation = findInvitation(call.db, token);
    if (!invitation)
        return std::nullopt;
    const InvitationPage page = pageOf(call, *invitation);
    spendInvitation(call.db, invitation->id);
    // The places are given in the inviter's name, and only as far as he may still give them. What he may not is
    // refused before the password changes, since those whom that would sign out are told at once.
    call.session = {.user = invitation->inviter};
    AccountMembers members(call, getItem(call.db, invitation->account));
    members.previewInvitation(*invitation);
    takeOverAddress(call, invitation->user, password);
    members.admit(*invitation);
    // His inviter knew him by his address alone, and fetches him again with the names that he chose.
    call.db.run("UPDATE users SET is_invited = 0 WHERE id = ?", invitation->user);
    call.pushChange({invitation->inviter}, "user", Value::record({{"action", "change"}, {"userId", invitation->user}}));
    return page;
}

void addInvitationHandlers(Api& api) {
    api.method("Service_Account.inviteUser", inviteUser, {.prepare = admitInviter});
}

} // namespace qb::service
