// Checks a password outside the store's lock, under the limits on guessing, for the handler to accept in its call.
#pragma once

#include "service/api/api.h"
#include "service/store/users.h"

#include <functional>

namespace qb::service {

class Call;

/// Whose password is asked for: the address that the guessing limits count, and his hashes as the store holds them.
struct PasswordOwner {
    std::string address;
    StoredPasswords stored;
};

/// Runs `work`, which hashes, on the threads that hash, in the turn of the caller's source, and tells `done` what it
/// gave or threw. No thread waits for it meanwhile.
void hashLater(Backend& backend, const std::string& source, std::function<Value()> work, MethodTraits::Prepared done);

/// Finds the owner inside a short call of its own, on this thread, then checks `password` against his hashes once
/// that call is over, as `hashLater` does, and tells `done` what it found, which goes into `Call::prepared`. Refuses
/// with 429 while the address or the source has to wait. A wrong password costs two checks of a hash, for an
/// address that is unknown or whose mail is waiting as for any other. When the password matched, `matched` adds to
/// what was found, on the same thread.
void checkPassword(const Preparation& preparation, const std::function<PasswordOwner(Call&)>& findOwner,
                   const std::string& password, MethodTraits::Prepared done,
                   std::function<void(Value& checked)> matched = {});

/// The user whose password `checkPassword` found to match, when neither of his hashes has changed since; else 0.
/// A mailed password that matched becomes his password.
Id acceptCheckedPassword(Call& call, const Value& checked);

} // namespace qb::service
