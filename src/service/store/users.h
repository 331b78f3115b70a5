// Creating users, and their passwords.
#pragma once

#include "base/value.h"
#include "service/system/crypto.h"

namespace qb::service {

class Database;

struct NewUser {
    std::string email;
    /// Made by `hashPassword` before the store is taken, since hashing is slow by design.
    std::string passwordHash;
    std::string name;
    std::string firstName;
    std::string lastName;
    std::string accountName;
    bool invited = false;
};

/// Whether the whole text is one e-mail address.
bool isEmailAddress(std::string_view text);

/// The password hashes of one user as they were read, to be checked outside the store's lock.
struct StoredPasswords {
    Id user = 0;
    std::string hash;
    /// Empty when none was mailed or it has expired.
    std::string mailedHash;
};

/// Every user owns an account. Refuses an address that is malformed or taken.
Id createUser(Database& db, const NewUser& user);
/// An invited address that signs up takes over the user made for it, which holds no places: what invitations grant
/// waits for the mailed link. False when there is none.
bool claimInvitation(Database& db, const NewUser& user);
/// 0 when nobody has that address, in any letter case.
Id userWithEmail(Database& db, const std::string& email);

void setPassword(Database& db, Id user, const std::string& passwordHash);
/// Stores the hash of a password to be mailed. The old one goes on working, so that asking locks nobody out.
void setMailedPassword(Database& db, Id user, const std::string& passwordHash, std::int64_t lifetimeMs);
/// Those of a user who is not there have no user and empty hashes.
StoredPasswords storedPasswords(Database& db, Id user);
/// Whether neither hash has changed since they were read.
bool passwordsUnchanged(Database& db, const StoredPasswords& read);
/// A mailed password that is accepted becomes the user's password.
void takeMailedPassword(Database& db, Id user);

/// Puts `other` on the user's contact list.
void addFriend(Database& db, Id user, Id other);
/// Takes each off the other's contact list.
void endFriendship(Database& db, Id user, Id other);
/// Ends his friendships with those of `others` with whom he no longer shares an account, through which alone they
/// came to know each other.
void endFriendshipsOutsideAccounts(Database& db, Id user, const std::vector<Id>& others);

/// The place that the user's client opens at its next start, once: an account, then optionally a workspace and a
/// project of it.
void setStartDirectory(Database& db, Id user, Id account, Id company = 0, Id project = 0);

} // namespace qb::service
