/*
 * Keeps the caller's Google refresh token in his users row, sealed with the site's key on the way
 * in and unsealed on the way out. Each handler takes its row id from tokenOwner, so that check
 * comes before the token is read or written.
 */
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"

namespace qb::service {
namespace {

// The id in argument 0 is only compared with the caller's; another user's id is refused, whatever
// rights the caller has.
Id tokenOwner(const Call& call) {
    if (call.id(0) != call.user())
        throw Refusal::forbidden();
    return call.user();
}

Value getRefreshToken(Call& call) {
    const auto row = call.db.row("SELECT sealed_refresh_token AS sealed FROM users WHERE id = ?", tokenOwner(call));
    return unseal(call.site.sealingKey, row->text("sealed"));
}

/// The user's client on the channel hears of the new token, so that it mirrors to Google without a new sign-in.
Value setRefreshToken(Call& call) {
    const Id owner = tokenOwner(call);
    const std::string token = call.text(1);
    call.db.run("UPDATE users SET sealed_refresh_token = ? WHERE id = ?", seal(call.site.sealingKey, token), owner);
    call.pushChange({owner}, "google", Value::record({{"action", "add"}, {"refreshToken", token}}));
    return true;
}

Value delRefreshToken(Call& call) {
    // Unlike setting a token, clearing it pushes nothing to the channel.
    call.db.run("UPDATE users SET sealed_refresh_token = NULL WHERE id = ?", tokenOwner(call));
    return true;
}

} // namespace

void addRefreshTokenHandlers(Api& api) {
    api.method("Service_Auth.getRefreshToken", getRefreshToken);
    api.method("Service_Auth.setRefreshToken", setRefreshToken);
    api.method("Service_Auth.delRefreshToken", delRefreshToken);
}

} // namespace qb::service
