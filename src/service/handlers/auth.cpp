#include "service/handlers/auth.h"

#include "base/text.h"
#include "service/api/api.h"
#include "service/api/presence.h"
#include "service/handlers/handlers.h"
#include "service/installers.h"
#include "service/system/time.h"

namespace qb::service {
namespace {

constexpr std::size_t LONGEST_PASSWORD = 1024;

std::string newPassword(const Call& call, std::size_t index) {
    std::string password = call.text(index, LONGEST_PASSWORD);
    if (isBlank(password))
        throw Refusal::invalid("Please enter password");
    return password;
}

// Those who invited him knew him by his address alone: they fetch him again, with the names that he signed up with.
void acceptInvitation(Call& call) {
    if (!call.db.run("UPDATE users SET is_invited = 0 WHERE id = ? AND is_invited", call.user()))
        return;
    const std::vector<Id> acquaintances = call.access.acquaintances(call.user());
    call.pushChange(acquaintances, "invite", Value::record({{"action", "change"}}));
    call.pushChange(acquaintances, "user", Value::record({{"action", "change"}, {"userId", call.user()}}));
}

Value isUser(Call& call) {
    return Value::record({{"isLoggedUser", call.user() != 0}, {"sessionId", call.session.secret}});
}

Value login(Call& call) {
    const Id user = userWithEmail(call.db, trimmed(call.text(0)));
    if (!acceptPassword(call.db, user, call.text(1, LONGEST_PASSWORD)))
        throw Refusal::wrongLogin();
    return signIn(call, user);
}

Value logoff(Call& call) {
    closeSession(call.db, std::exchange(call.session, {}).id);
    call.presence.dropClosedSessions(call);
    return true;
}

Value signup(Call& call) {
    // An address is vouched for only by the provider's own answer in this session.
    if (!call[7].isNothing() && !call.db.exists("SELECT 1 FROM sessions WHERE id = ? AND proven_email = ?",
                                                call.session.id, trimmed(call.text(0))))
        throw Refusal::forbidden();
    const NewUser user{.email = trimmed(call.text(0)),
                       .password = newPassword(call, 1),
                       .name = call.name(5, "your User name"),
                       .firstName = trimmed(call.text(3, LONGEST_PERSONAL_NAME)),
                       .lastName = trimmed(call.text(4, LONGEST_PERSONAL_NAME)),
                       .accountName = call.name(6, "your Account name")};
    if (call.text(2) != user.password)
        throw Refusal::invalid("Please re-enter password");
    if (!claimInvitation(call.db, user, call.site.hashCost))
        createUser(call.db, user, call.site.hashCost);
    return true;
}

// The answer is the same for every address, so that it does not tell who is registered.
Value recoverPassword(Call& call) {
    const std::string email = trimmed(call.text(0));
    if (!isEmailAddress(email))
        throw Refusal::invalid("Please enter correct email");
    if (const Id user = userWithEmail(call.db, email)) {
        const std::string password = issueMailedPassword(call.db, user, HOUR_MS, call.site.hashCost);
        call.mail({email, "Your new Quillbrook password",
                   concat("Sign in within an hour with this password, then choose your own under SETTINGS.\n\n",
                          "Password: ", password, "\n\n",
                          "If you did not ask for it, do nothing: your old password still works.\n")});
    }
    call.statusMessage = "If this address is registered, a new password has been sent to it.";
    return true;
}

Value changePassword(Call& call) {
    if (!acceptPassword(call.db, call.user(), call.text(0, LONGEST_PASSWORD)))
        throw Refusal::invalid("The old password is not correct.");
    setPassword(call.db, call.user(), newPassword(call, 1), call.site.hashCost);
    call.db.run("DELETE FROM sessions WHERE user_id = ? AND id <> ?", call.user(), call.session.id);
    call.presence.dropClosedSessions(call);
    return true;
}

} // namespace

Value signIn(Call& call, Id user) {
    closeSession(call.db, call.session.id);
    call.presence.dropClosedSessions(call);
    call.session = openSession(call.db, user);
    acceptInvitation(call);
    return Value::record(
        {{"id", user}, {"email", call.records().user(user)["email"]}, {"sessionId", call.session.secret}});
}

void addAuthHandlers(Api& api) {
    api.method("Service_Auth.isUser", isUser, {.openToVisitors = true});
    api.method("Service_Auth.login", login, {.openToVisitors = true});
    api.method("Service_Auth.logoff", logoff, {.openToVisitors = true});
    api.method("Service_Auth.signup", signup, {.openToVisitors = true});
    api.method("Service_Auth.recoverPassword", recoverPassword, {.openToVisitors = true});
    api.method("Service_Auth.changePassword", changePassword);
    api.method("Service_Auth.checkConnection", [](Call&) { return 1; }, {.bareAnswer = true});
    api.method("Service_Auth.getServerTime", [](Call&) { return nowMs() / SECOND_MS; });
    api.method("Service_Auth.getServerVersion", [](Call& call) {
        return Value::record({{"serverVersion", offeredVersion(call.site.installersFolder)}});
    });
}

} // namespace qb::service
