/*
 * Checks a password in three stages: a short call reads the owner's hashes, the guard admits or
 * refuses the attempt, and a hashing thread compares. The result carries the hashes that were
 * compared, so that the handler's later call can tell whether they still hold before it accepts
 * the match.
 */
#include "service/handlers/password_check.h"

#include "service/api/backend.h"
#include "service/system/crypto.h"

#include <memory>

namespace qb::service {
namespace {

// Crosses from the check to the handler as an integer inside a Value, so both ends must agree on
// the numbers.
enum class Match { None, Password, Mailed };

// The user's own password is tried first, so one that fits both hashes counts as Password and the
// mailed one is not taken over.
Match matchOf(const StoredPasswords& stored, const std::string& password, HashCost cost) {
    if (passwordMatches(stored.hash, password, cost))
        return Match::Password;
    return passwordMatches(stored.mailedHash, password, cost) ? Match::Mailed : Match::None;
}

} // namespace

void hashLater(Backend& backend, const std::string& source, std::function<Value()> work, MethodTraits::Prepared done) {
    backend.hashing().run(PasswordGuard::sourceKey(source), [work = std::move(work), done = std::move(done)] {
        Value result;
        std::exception_ptr failure;
        try {
            result = work();
        } catch (...) {
            // Kept rather than thrown on, so that `done` hears of a failure too. It is called
            // outside the try, so an exception of its own cannot make it run twice.
            failure = std::current_exception();
        }
        done(std::move(result), failure);
    });
}

void checkPassword(const Preparation& preparation, const std::function<PasswordOwner(Call&)>& findOwner,
                   const std::string& password, MethodTraits::Prepared done, std::function<void(Value&)> matched) {
    // Shared, because the callbacks below may run after this function has returned.
    auto owner = std::make_shared<PasswordOwner>();
    // Only a read, beside the writer: the handler takes the result only if neither hash has changed since.
    preparation.backend.serve("password owner", [&](Call& call) { *owner = findOwner(call); });
    const HashCost cost = preparation.site().hashCost;
    Backend& backend = preparation.backend;
    backend.passwordGuard().admit(owner->address, preparation.source, password,
                                  [&backend, source = preparation.source, owner, password, cost, done = std::move(done),
                                   matched = std::move(matched)](std::unique_ptr<PasswordGuard::Attempt> admitted,
                                                                 std::exception_ptr refused) mutable {
                                      if (refused)
                                          return done({}, refused);
                                      // A std::function must be copyable, which a lambda holding a
                                      // unique_ptr is not; hence the shared_ptr.
                                      const std::shared_ptr<PasswordGuard::Attempt> attempt = std::move(admitted);
                                      hashLater(
                                          backend, source,
                                          [attempt, owner, password, cost, matched = std::move(matched)] {
                                              const Match match = matchOf(owner->stored, password, cost);
                                              // Settled before `matched` runs, so an exception
                                              // there cannot leave the outcome of the guess
                                              // unreported.
                                              attempt->settle(match != Match::None);
                                              Value checked = Value::record({{"user", owner->stored.user},
                                                                             {"hash", owner->stored.hash},
                                                                             {"mailedHash", owner->stored.mailedHash},
                                                                             {"match", static_cast<int>(match)}});
                                              if (match != Match::None && matched)
                                                  matched(checked);
                                              return checked;
                                          },
                                          std::move(done));
                                  });
}

// If the hash was replaced while the old one was being compared, even a match gives 0 here.
Id acceptCheckedPassword(Call& call, const Value& checked) {
    const auto match = static_cast<Match>(checked["match"].toInt());
    const StoredPasswords read{checked["user"].toId(), checked["hash"].text(), checked["mailedHash"].text()};
    // The password may have changed while it was checked, without the store's lock.
    if (match == Match::None || !passwordsUnchanged(call.db, read))
        return 0;
    // Comes after the comparison with the store, so a mailed password that has since been replaced
    // is not taken over.
    if (match == Match::Mailed)
        takeMailedPassword(call.db, read.user);
    return read.user;
}

} // namespace qb::service
