#include "base/json.h"
#include "base/text.h"
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/auth.h"
#include "service/handlers/handlers.h"
#include "service/store/sessions.h"
#include "service/store/users.h"
#include "service/system/crypto.h"

#include <httplib.h>

namespace qb::service {
namespace {

constexpr std::size_t LONGEST_TOKEN = 4096;
constexpr int GOOGLE_TIMEOUT_SECONDS = 10;
constexpr const char* UNKNOWN_GOOGLE_USER =
    "There is no account for this Google address yet. Please sign up with Google first.";

struct Address {
    std::string origin;
    std::string path;
};

Address split(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t path = scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
    if (path == std::string::npos)
        return {url, "/"};
    return {url.substr(0, path), url.substr(path)};
}

/// Who holds the access token that comes first among the arguments, as Google tells it; a refusal when Google does
/// not know the token or cannot be asked. It runs before the store is taken.
Value googleIdentity(const Preparation& preparation) {
    const Site& site = preparation.site();
    const std::vector<Value>& arguments = preparation.arguments;
    if (site.googleUserInfoUrl.empty())
        throw Refusal::invalid("Signing in with Google is not offered here");
    const std::string accessToken = arguments.empty() ? std::string() : arguments.front().text();
    if (accessToken.empty())
        throw Refusal::invalid("Google gave no access");
    if (accessToken.size() > LONGEST_TOKEN)
        throw Refusal::invalid("The access token is too long");
    const Address address = split(site.googleUserInfoUrl);
    httplib::Client google(address.origin);
    google.set_connection_timeout(GOOGLE_TIMEOUT_SECONDS);
    google.set_read_timeout(GOOGLE_TIMEOUT_SECONDS);
    google.enable_server_certificate_verification(true);
    const httplib::Result answer = google.Get(address.path, {{"Authorization", "Bearer " + accessToken}});
    const Value details = answer && answer->status == 200 ? parseJson(answer->body) : Value();
    if (!details.isRecord() || details["email"].text().empty())
        throw Refusal::invalid("Google did not confirm this account");
    return details;
}

Value getGoogleDetails(Call& call) {
    const Value& details = call.prepared;
    const std::string email = trimmed(details["email"].text());
    // Only this address may then sign up with the word "google" in this session, which a visitor may not have yet.
    if (!call.session.id)
        call.session = openSession(call.db, 0, call.site.sessionLifetimeMs);
    call.db.run("UPDATE sessions SET proven_email = ? WHERE id = ?", email, call.session.id);
    // Google vouches for one token as often as it is asked, and each visitor who asks is given a session.
    call.db.run("DELETE FROM sessions WHERE user_id IS NULL AND proven_email = ?1 AND id NOT IN "
                "(SELECT id FROM sessions WHERE user_id IS NULL AND proven_email = ?1 ORDER BY id DESC LIMIT ?2)",
                email, MOST_SESSIONS_PER_USER);
    return Value::record({{"email", email},
                          {"given_name", details["given_name"].text()},
                          {"family_name", details["family_name"].text()}});
}

/// Either (access token, platform word) or, after a Google sign-up, (access token, refresh token, lifetime).
Value loginGoogle(Call& call) {
    const Value& details = call.prepared;
    const Id user = userWithEmail(call.db, trimmed(details["email"].text()));
    if (!user)
        throw Refusal::invalid(UNKNOWN_GOOGLE_USER);
    const Value answer = signIn(call, user);
    if (!call[2].isNothing() && !call.text(1, LONGEST_TOKEN).empty())
        call.db.run("UPDATE users SET sealed_refresh_token = ? WHERE id = ?",
                    seal(call.site.sealingKey, call.text(1, LONGEST_TOKEN)), user);
    return answer;
}

} // namespace

void addGoogleSignInHandlers(Api& api) {
    api.method("Service_Auth.getGoogleDetails", getGoogleDetails, {.openToVisitors = true, .prepare = googleIdentity});
    api.method("Service_Auth.loginGoogle", loginGoogle, {.openToVisitors = true, .prepare = googleIdentity});
}

} // namespace qb::service
