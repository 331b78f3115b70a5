// Invitations that wait for their address to be proved: what each grants, and the digest of its mailed token.
#pragma once

#include "base/value.h"

#include <optional>
#include <vector>

namespace qb::service {

class Database;

struct Invitation {
    Id id = 0;
    /// Who is invited, and into which account, by whom.
    Id user = 0;
    Id account = 0;
    Id inviter = 0;
    /// 0 keeps the group that he has, or makes him join the main one.
    Id group = 0;
    /// The workspaces and projects with their roles, as an inviting client sends them.
    Value access;
    std::string roleWord;
};

/// Keeps the invitation and returns the token for its link. Only the token's digest is stored.
std::string addInvitation(Database& db, const Invitation& invitation, std::int64_t lifetimeMs);
/// The invitation of that token, unless it has been accepted or has expired.
std::optional<Invitation> findInvitation(Database& db, const std::string& token);
/// The invitations into the account that may still be accepted, the oldest first.
std::vector<Invitation> openInvitations(Database& db, Id account);
/// Ends the user's invitations into the account. False when none of them could still be accepted.
bool withdrawInvitations(Database& db, Id user, Id account);
/// Makes the user's invitations into the account that may still be accepted grant what this one grants, in its
/// inviter's name.
void reviseInvitations(Database& db, const Invitation& invitation);
/// Those whose invitations that may still be accepted put them into the group.
std::vector<Id> invitedIntoGroup(Database& db, Id group);
/// Makes the invitations into the group put their invitees into the other one instead.
void moveInvitations(Database& db, Id group, Id target);
/// Each token is accepted once.
void spendInvitation(Database& db, Id invitation);

} // namespace qb::service
