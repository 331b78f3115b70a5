#include "service/handlers/auth.h"

#include "base/text.h"
#include "service/api/api.h"
#include "service/api/backend.h"
#include "service/api/presence.h"
#include "service/handlers/handlers.h"
#include "service/handlers/password_check.h"
#include "service/installers.h"
#include "service/system/time.h"

namespace qb::service {
namespace {

constexpr std::size_t LONGEST_PASSWORD = 1024;
constexpr std::size_t LONGEST_LOGIN = 1024;

constexpr std::size_t SIGNUP_PASSWORD = 1;
constexpr std::size_t NEW_PASSWORD = 1;

/// Refuses a blank password or one too long.
std::string newPassword(const Call& call, std::size_t index) {
    std::string password = call.text(index, LONGEST_PASSWORD);
    if (isBlank(password))
        throw Refusal::invalid("Please enter password");
    return password;
}

/// The new password at that index, as the preparation was given it.
std::string passwordArgument(const Preparation& preparation, std::size_t index) {
    return index < preparation.arguments.size() ? preparation.arguments[index].text() : "";
}

/// The hash of a new password, or nothing when the handler is to refuse the password.
Value hashOfNewPassword(const std::string& password, HashCost cost) {
    if (isBlank(password) || characterCount(password) > LONGEST_PASSWORD)
        return {};
    return hashPassword(password, cost);
}

/// The hash of the new user's password, as long as his source has not signed up too many, and nothing when the
/// handler is to refuse what was typed again.
void hashSignUpPassword(const Preparation& preparation, const MethodTraits::Prepared& done) {
    const std::size_t again = SIGNUP_PASSWORD + 1;
    const std::string password = passwordArgument(preparation, SIGNUP_PASSWORD);
    if (again >= preparation.arguments.size() || preparation.arguments[again].text() != password)
        return done({}, nullptr);
    preparation.backend.passwordGuard().admitSignUp(preparation.source);
    hashLater(
        preparation.backend, preparation.source,
        [password, cost = preparation.site().hashCost] { return hashOfNewPassword(password, cost); }, done);
}

/// The hash that the preparation made of the password that the handler has accepted.
std::string preparedHash(const Value& prepared) {
    if (!prepared.isText())
        throw std::logic_error("A new password was not hashed");
    return prepared.text();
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

void checkLogin(const Preparation& preparation, const MethodTraits::Prepared& done) {
    const std::string email = trimmed(preparation.text(0, LONGEST_LOGIN));
    const auto owner = [&](Call& call) {
        return PasswordOwner{email, storedPasswords(call.db, userWithEmail(call.db, email))};
    };
    checkPassword(preparation, owner, preparation.text(1, LONGEST_PASSWORD), done);
}

Value login(Call& call) {
    const Id user = acceptCheckedPassword(call, call.prepared);
    if (!user)
        throw Refusal::wrongLogin();
    return signIn(call, user);
}

Value logoff(Call& call) {
    const Session ended = std::exchange(call.session, {});
    closeSession(call.db, ended.id);
    call.presence.dropClosedSession(call, ended.user);
    return true;
}

Value signup(Call& call) {
    // An address is vouched for only by the provider's own answer in this session.
    if (!call[7].isNothing() && !call.db.exists("SELECT 1 FROM sessions WHERE id = ? AND proven_email = ?",
                                                call.session.id, trimmed(call.text(0))))
        throw Refusal::forbidden();
    const std::string password = newPassword(call, SIGNUP_PASSWORD);
    NewUser user{.email = trimmed(call.text(0)),
                 .name = call.name(5, "your User name"),
                 .firstName = personalName(call, 3),
                 .lastName = personalName(call, 4),
                 .accountName = call.name(6, "your Account name")};
    if (call.text(2) != password)
        throw Refusal::invalid("Please re-enter password");
    user.passwordHash = preparedHash(call.prepared);
    if (!claimInvitation(call.db, user))
        createUser(call.db, user);
    return true;
}

/// A new password and its hash, made for every address alike that the handler will not refuse, as long as not too
/// many were mailed to the address or at the asking of the source; nothing else.
void makeMailedPassword(const Preparation& preparation, const MethodTraits::Prepared& done) {
    const std::string email = preparation.arguments.empty() ? "" : trimmed(preparation.arguments[0].text());
    if (!isEmailAddress(email) || !preparation.backend.passwordGuard().admitMail(email, preparation.source))
        return done({}, nullptr);
    hashLater(
        preparation.backend, preparation.source,
        [cost = preparation.site().hashCost] {
            const std::string password = randomPassword();
            return Value::record({{"password", password}, {"hash", hashPassword(password, cost)}});
        },
        done);
}

// The answer is the same for every address, and costs the same time, so that it does not tell who is registered.
Value recoverPassword(Call& call) {
    const std::string email = trimmed(call.text(0));
    if (!isEmailAddress(email))
        throw Refusal::invalid("Please enter correct email");
    // Too many mails are left unsent, with the same answer.
    if (const Id user = userWithEmail(call.db, email); user && !call.prepared.isNothing()) {
        const std::string password = call.prepared["password"].text();
        setMailedPassword(call.db, user, call.prepared["hash"].text(), HOUR_MS);
        call.mail({email, "Your new Quillbrook password",
                   concat("Sign in within an hour with this password, then choose your own under SETTINGS.\n\n",
                          "Password: ", password, "\n\n",
                          "If you did not ask for it, do nothing: your old password still works.\n")});
    }
    call.statusMessage = "If this address is registered, a new password has been sent to it.";
    return true;
}

/// Checks the old password as the session's user's, and hashes the new one when the old one matched.
void checkPasswordChange(const Preparation& preparation, const MethodTraits::Prepared& done) {
    const auto owner = [&](Call& call) {
        call.session = sessionWithSecret(call.sessions, call.db, preparation.sessionSecret);
        if (!call.user())
            throw Refusal::sessionExpired();
        return PasswordOwner{call.records().user(call.user())["email"].text(), storedPasswords(call.db, call.user())};
    };
    checkPassword(preparation, owner, preparation.text(0, LONGEST_PASSWORD), done,
                  [password = passwordArgument(preparation, NEW_PASSWORD), cost = preparation.site().hashCost](
                      Value& checked) { checked.set("newHash", hashOfNewPassword(password, cost)); });
}

Value changePassword(Call& call) {
    const Id user = acceptCheckedPassword(call, call.prepared);
    if (!user || user != call.user())
        throw Refusal::invalid("The old password is not correct.");
    newPassword(call, NEW_PASSWORD);
    setPassword(call.db, user, preparedHash(call.prepared["newHash"]));
    call.db.run("DELETE FROM sessions WHERE user_id = ? AND id <> ?", call.user(), call.session.id);
    call.presence.dropClosedSession(call, call.user());
    return true;
}

} // namespace

std::string personalName(const Call& call, std::size_t index) {
    return trimmed(withoutDirectionControls(call.text(index, LONGEST_PERSONAL_NAME)));
}

Value signIn(Call& call, Id user) {
    closeSession(call.db, call.session.id);
    call.presence.dropClosedSession(call, call.session.user);
    call.session = openSession(call.db, user, call.site.sessionLifetimeMs);
    // The session that the new one ended may be the one of his channel.
    call.presence.dropClosedSession(call, user);
    acceptInvitation(call);
    return Value::record(
        {{"id", user}, {"email", call.records().user(user)["email"]}, {"sessionId", call.session.secret}});
}

void addAuthHandlers(Api& api) {
    api.method("Service_Auth.isUser", isUser, {.openToVisitors = true});
    api.method("Service_Auth.login", login, {.openToVisitors = true, .prepareLater = checkLogin});
    api.method("Service_Auth.logoff", logoff, {.openToVisitors = true});
    api.method("Service_Auth.signup", signup, {.openToVisitors = true, .prepareLater = hashSignUpPassword});
    api.method("Service_Auth.recoverPassword", recoverPassword,
               {.openToVisitors = true, .prepareLater = makeMailedPassword});
    api.method("Service_Auth.changePassword", changePassword, {.prepareLater = checkPasswordChange});
    api.method("Service_Auth.checkConnection", [](Call&) { return 1; }, {.bareAnswer = true});
    api.method("Service_Auth.getServerTime", [](Call&) { return nowMs() / SECOND_MS; });
    api.method("Service_Auth.getServerVersion", [](Call& call) {
        return Value::record({{"serverVersion", offeredVersion(call.site.installersFolder)}});
    });
}

} // namespace qb::service
