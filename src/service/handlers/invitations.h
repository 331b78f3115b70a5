// Invitations into an account, which grant their places only once the invitee has proved his address by the link
// mailed to it.
#pragma once

#include "service/api/call.h"

#include <optional>
#include <vector>

namespace qb::service {

/// What the page of an invitation link names.
struct InvitationPage {
    std::string email;
    std::string inviter;
    std::string account;
};

/// Those invited into the account who have not accepted yet, as the caller's list of its users shows them: with the
/// places that they will be given, as far as the caller may give them too, and nothing that they wrote themselves.
std::vector<Value> invitees(Call& call, const Item& account);
/// Changes what one who has not accepted yet will be given, as a change of roles would change a member's: the group,
/// and with a list the places and the role. He is then invited in the caller's name, and only as far as the caller
/// may give. Returns the role that he will have; nothing when he has no invitation into the account.
std::optional<Value> reviseInvitation(Call& call, const Item& account, Id user, Id group, const Value& access,
                                      const std::string& roleWord);
/// The invitation of that token, as long as it may be accepted.
std::optional<InvitationPage> readInvitation(Call& call, const std::string& token);
/// The password typed on the invitation's page, checked and hashed before the store is taken, since hashing is slow by
/// design.
struct TypedPassword {
    /// The password hash of the invitation's user, as `invitedPasswordHash` read it.
    std::string readHash;
    bool matchesRead = false;
    std::string newHash;
};

/// The password hash of the user whom the invitation names; nothing without a valid token.
std::optional<std::string> invitedPasswordHash(Call& call, const std::string& token);
/// Gives what the invitation grants to the user of its address, whose password becomes the one typed: whoever opens
/// the link owns the address, and so the account, as a mailed password would make him. When the typed password is
/// not the account's, or the account's has changed since it was read, those who signed in with the old one are
/// signed out and what they linked to it is unlinked. Nothing without a valid token.
std::optional<InvitationPage> acceptInvitation(Call& call, const std::string& token, const TypedPassword& password);

} // namespace qb::service
