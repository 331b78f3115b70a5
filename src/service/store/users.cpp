/*
 * Creates users, each with an account of its own, and keeps their passwords, contacts and start
 * directory. For a password check, storedPasswords copies the hashes out, the slow comparison can
 * run without the store, and passwordsUnchanged then tells whether the result still holds. A
 * mailed password stands beside the ordinary one until it is taken, replaced or past its time.
 * Contacts are one-way rows, which are added singly and removed in both directions.
 */
#include "service/store/users.h"

#include "base/text.h"
#include "service/refusal.h"
#include "service/store/database.h"
#include "service/store/items.h"
#include "service/store/places.h"
#include "service/system/time.h"

#include <algorithm>
#include <array>

namespace qb::service {
namespace {

constexpr std::size_t LONGEST_ADDRESS = 254;

// Given out in turn; all are legible on the dark theme and on white pages.
constexpr std::array COLORS{0xF2994A, 0x27AE60, 0xBB6BD9, 0x2D9CDB, 0xEB5757, 0x1ABC9C, 0xE2B93B, 0xF06292};

// Accepts letters, digits and `punctuation` in runs with single points between them: "a.b" passes,
// while "", ".a", "a." and "a..b" do not.
bool isRunsJoinedByPoints(std::string_view text, std::string_view punctuation) {
    const auto allowed = [&](char c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may have.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || punctuation.find(c) != std::string_view::npos;
    };
    return !text.empty() && text.front() != '.' && text.back() != '.' && text.find("..") == std::string_view::npos &&
           std::ranges::all_of(text, allowed);
}

} // namespace

bool isEmailAddress(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || text.size() > LONGEST_ADDRESS)
        return false;
    const std::string_view domain = text.substr(at + 1);
    return isRunsJoinedByPoints(text.substr(0, at), "!#$%&'*+/=?^_{|}~-`") && isRunsJoinedByPoints(domain, "-") &&
           domain.find('.') != std::string_view::npos;
}

Id createUser(Database& db, const NewUser& user) {
    if (!isEmailAddress(user.email))
        throw Refusal::invalid("Please enter correct email");
    if (userWithEmail(db, user.email))
        throw Refusal::invalid("This email address is already registered.");
    // Counted before the insert: with 9 users there, 9 % 8 gives index 1, the second color.
    const int color = COLORS[db.id("SELECT count(*) FROM users") % COLORS.size()];
    const Id id = db.insert("INSERT INTO users (email, password_hash, name, first_name, last_name, color, created, "
                            "is_invited) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                            user.email, user.passwordHash, withoutDirectionControls(user.name),
                            withoutDirectionControls(user.firstName), withoutDirectionControls(user.lastName), color,
                            nowMs(), user.invited);
    // Comes after the insert, since the account needs the id of its owner.
    createAccount(db, id, user.accountName);
    return id;
}

// To be tried before createUser, which refuses the address because the invited user already has
// it. A user who was not invited, or whose last_online is set, is left as he is.
bool claimInvitation(Database& db, const NewUser& user) {
    const Id invited = db.id("SELECT id FROM users WHERE email = ? AND is_invited AND last_online = 0", user.email);
    if (!invited)
        return false;
    db.run("UPDATE users SET password_hash = ?, name = ?, first_name = ?, last_name = ? WHERE id = ?",
           user.passwordHash, withoutDirectionControls(user.name), withoutDirectionControls(user.firstName),
           withoutDirectionControls(user.lastName), invited);
    // The account was made along with the invited user, so it is renamed rather than created.
    renameItem(db, ownedAccount(db, invited), user.accountName);
    return true;
}

Id userWithEmail(Database& db, const std::string& email) {
    return db.id("SELECT id FROM users WHERE email = ?", email);
}

void setPassword(Database& db, Id user, const std::string& passwordHash) {
    // Also clears a mailed password, which would otherwise go on working beside the new one.
    db.run("UPDATE users SET password_hash = ?, mailed_password_hash = NULL WHERE id = ?", passwordHash, user);
}

void setMailedPassword(Database& db, Id user, const std::string& passwordHash, std::int64_t lifetimeMs) {
    // There is one place for a mailed password, so a second request replaces the first.
    db.run("UPDATE users SET mailed_password_hash = ?, mailed_password_expires = ? WHERE id = ?", passwordHash,
           nowMs() + lifetimeMs, user);
}

StoredPasswords storedPasswords(Database& db, Id user) {
    const std::optional<Row> row = db.row("SELECT * FROM users WHERE id = ?", user);
    if (!row)
        return {};
    // An expired hash may still be in the row; it is left out here, so that callers need not look
    // at the time.
    const bool mailedLives = row->integer("mailed_password_expires") >= nowMs();
    return {user, row->text("password_hash"), mailedLives ? row->text("mailed_password_hash") : std::string()};
}

// A mailed password that expires between the two reads counts as a change, because its hash then
// reads as empty. So does a user who has been removed.
bool passwordsUnchanged(Database& db, const StoredPasswords& read) {
    const StoredPasswords now = storedPasswords(db, read.user);
    return now.user && now.hash == read.hash && now.mailedHash == read.mailedHash;
}

void takeMailedPassword(Database& db, Id user) {
    // Both assignments read the row as it was, so the hash is moved before it is cleared. Neither
    // its presence nor its expiry is checked: call this only once the mailed hash has matched.
    db.run("UPDATE users SET password_hash = mailed_password_hash, mailed_password_hash = NULL WHERE id = ?", user);
}

void addFriend(Database& db, Id user, Id other) {
    // One direction only, and adding the same contact again changes nothing.
    db.run("INSERT OR IGNORE INTO friends VALUES (?, ?)", user, other);
}

void endFriendship(Database& db, Id user, Id other) {
    db.run("DELETE FROM friends WHERE (user_id = ?1 AND friend_id = ?2) OR (user_id = ?2 AND friend_id = ?1)", user,
           other);
}

// To be called once the memberships have been removed, since it looks at those that remain. The
// join with `accounts` leaves out other shared places, such as a project.
void endFriendshipsOutsideAccounts(Database& db, Id user, const std::vector<Id>& others) {
    for (const Id other : others)
        if (!db.exists("SELECT 1 FROM members own JOIN accounts ON accounts.id = own.place_id "
                       "JOIN members other USING (place_id) WHERE own.user_id = ? AND other.user_id = ?",
                       user, other))
            endFriendship(db, user, other);
}

void setStartDirectory(Database& db, Id user, Id account, Id company, Id project) {
    std::string directory = concat("account:", account);
    if (company)
        directory += concat("/company:", company);
    // A project without a company is ignored. Account 3, company 7 and project 12 give
    // "account:3/company:7/project:12".
    if (company && project)
        directory += concat("/project:", project);
    db.run("UPDATE users SET start_directory = ? WHERE id = ?", directory, user);
}

} // namespace qb::service
