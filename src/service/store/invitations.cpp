/*
 * Keeps each invitation as a row found by the digest of its token, which is handed out once and
 * digested again when it comes back. A row counts as open while `expires` lies ahead; lapsed rows
 * stay until the next invitation is added or their user's are withdrawn. What is granted is stored
 * as AMF3 in base64 and decoded on reading.
 */
#include "service/store/invitations.h"

#include "base/digest.h"
#include "base/text.h"
#include "service/store/database.h"
#include "service/system/crypto.h"
#include "service/system/time.h"
#include "wire/amf3.h"
#include "wire/bytes.h"

namespace qb::service {
namespace {

// Adding and finding must digest alike: another prefix would leave the tokens already mailed
// without a match.
std::string tokenDigest(const std::string& token) {
    return sha256Hex("invitation:" + token);
}

// A NULL group, as orNull writes it for 0, reads back as 0.
Invitation invitationOf(const Row& row) {
    const std::string access = fromBase64(row.text("access"));
    return Invitation{.id = row.id(),
                      .user = row.id("user_id"),
                      .account = row.id("account_id"),
                      .inviter = row.id("inviter_id"),
                      .group = row.id("group_id"),
                      .access = decodeAmf3(asBytes(access)),
                      .roleWord = row.text("role_word")};
}

} // namespace

std::string addInvitation(Database& db, const Invitation& invitation, std::int64_t lifetimeMs) {
    // Those that lapsed are of no use to anybody.
    db.run("DELETE FROM invitations WHERE expires <= ?", nowMs());
    const std::string token = randomToken();
    // With a lifetime of 500 at time 1000, `expires` is 1500: the invitation is found at 1499 and
    // no longer at 1500.
    db.run("INSERT INTO invitations (token_digest, user_id, account_id, inviter_id, group_id, access, role_word, "
           "expires) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
           tokenDigest(token), invitation.user, invitation.account, invitation.inviter, orNull(invitation.group),
           toBase64(asText(encodeAmf3(invitation.access))), invitation.roleWord, nowMs() + lifetimeMs);
    return token;
}

std::optional<Invitation> findInvitation(Database& db, const std::string& token) {
    const std::optional<Row> row =
        db.row("SELECT * FROM invitations WHERE token_digest = ? AND expires > ?", tokenDigest(token), nowMs());
    return row ? std::optional(invitationOf(*row)) : std::nullopt;
}

std::vector<Invitation> openInvitations(Database& db, Id account) {
    std::vector<Invitation> invitations;
    for (const Row& row :
         db.rows("SELECT * FROM invitations WHERE account_id = ? AND expires > ? ORDER BY id", account, nowMs()))
        invitations.push_back(invitationOf(row));
    return invitations;
}

bool withdrawInvitations(Database& db, Id user, Id account) {
    // Asked before the deletion, which also takes lapsed rows, so its count would not tell whether
    // one was still open.
    const bool open = db.exists("SELECT 1 FROM invitations WHERE user_id = ? AND account_id = ? AND expires > ?", user,
                                account, nowMs());
    db.run("DELETE FROM invitations WHERE user_id = ? AND account_id = ?", user, account);
    return open;
}

// Token digest and expiry stay as they were, so links already mailed keep working until their old
// deadline.
void reviseInvitations(Database& db, const Invitation& invitation) {
    db.run("UPDATE invitations SET inviter_id = ?, group_id = ?, access = ?, role_word = ? WHERE user_id = ? AND "
           "account_id = ? AND expires > ?",
           invitation.inviter, orNull(invitation.group), toBase64(asText(encodeAmf3(invitation.access))),
           invitation.roleWord, invitation.user, invitation.account, nowMs());
}

std::vector<Id> invitedIntoGroup(Database& db, Id group) {
    return db.ids("SELECT DISTINCT user_id FROM invitations WHERE group_id = ? AND expires > ? ORDER BY user_id", group,
                  nowMs());
}

// Lapsed rows move too, leaving none that names the old group. Rows without a group hold NULL,
// which equals nothing, so they never match.
void moveInvitations(Database& db, Id group, Id target) {
    db.run("UPDATE invitations SET group_id = ? WHERE group_id = ?", target, group);
}

void spendInvitation(Database& db, Id invitation) {
    db.run("DELETE FROM invitations WHERE id = ?", invitation);
}

} // namespace qb::service
