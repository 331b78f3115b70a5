#include "service/handlers/password_check.h"

#include "service/api/backend.h"
#include "service/system/crypto.h"

namespace qb::service {
namespace {

enum class Match { None, Password, Mailed };

bool matches(const std::string& hash, const std::string& password, HashCost cost) {
    if (hash.empty() || hash == NO_PASSWORD) {
        matchNoPassword(password, cost);
        return false;
    }
    return passwordMatches(hash, password);
}

Match matchOf(const StoredPasswords& stored, const std::string& password, HashCost cost) {
    if (matches(stored.hash, password, cost))
        return Match::Password;
    return matches(stored.mailedHash, password, cost) ? Match::Mailed : Match::None;
}

} // namespace

Value checkPassword(const Preparation& preparation, const std::function<PasswordOwner(Call&)>& findOwner,
                    const std::string& password) {
    PasswordOwner owner;
    // Only a read, beside the writer: the handler takes the result only if neither hash has changed since.
    preparation.backend.serve("password owner", [&](Call& call) { owner = findOwner(call); });
    PasswordGuard::Attempt attempt(preparation.backend.passwordGuard(), owner.address, preparation.source, password);
    const Match match = matchOf(owner.stored, password, preparation.site().hashCost);
    attempt.settle(match != Match::None);
    return Value::record({{"user", owner.stored.user},
                          {"hash", owner.stored.hash},
                          {"mailedHash", owner.stored.mailedHash},
                          {"match", static_cast<int>(match)}});
}

Id acceptCheckedPassword(Call& call, const Value& checked) {
    const auto match = static_cast<Match>(checked["match"].toInt());
    const StoredPasswords read{checked["user"].toId(), checked["hash"].text(), checked["mailedHash"].text()};
    // The password may have changed while it was checked, without the store's lock.
    if (match == Match::None || !passwordsUnchanged(call.db, read))
        return 0;
    if (match == Match::Mailed)
        takeMailedPassword(call.db, read.user);
    return read.user;
}

} // namespace qb::service
