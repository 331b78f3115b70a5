/*
 * Keeps settings as records in one local store, and the password apart from them, in memory and in
 * the credential store. `getObject` has to run first, since it replaces the store and with it
 * whatever was set before. The password may arrive late: a revision number ties each answer of the
 * credential store to the state in which it was asked for, and callers queue until the fetch ends.
 */
#include "model/settings/local_so.h"

#include "model/users/user_info.h"
#include "platform/system/credential_store.h"
#include "platform/system/local_store.h"

namespace qb {
namespace {

constexpr const char* PASSWORD_KEY = "password";

LocalStore store;

/// What is known of the credential store's content.
struct {
    std::string text;
    bool fetching = false;
    /// Counts changes, so that a late answer about an earlier password is ignored.
    int revision = 0;
    std::vector<Callback<>> waiting;
} held;

// The password in memory changes only here, so each change also ends a running fetch and outdates
// the answers still to come.
void hold(const std::string& password) {
    held.text = password;
    held.fetching = false;
    ++held.revision;
    // The queue is emptied before the first call, so a callback may call `whenPasswordKnown` again
    // without disturbing the loop.
    for (const Callback<>& known : std::exchange(held.waiting, {}))
        known();
}

void fetchPassword() {
    held.fetching = true;
    // If the fetch starts at revision 1 and the user signs in meanwhile, `hold` makes it 2, and
    // the old password that arrives for 1 is dropped.
    CredentialStore::current().read(PASSWORD_KEY, [revision = held.revision](const std::string& password) {
        if (revision == held.revision)
            hold(password);
    });
}

void setLogin(const LocalSO::Login& login) {
    store.data().set("login", Value::record({{"name", login.name}, {"keepLogin", login.keepLogin}}));
    LocalSO::save();
}

std::string userKey() {
    return std::to_string(UserInfo::userId());
}

} // namespace

void LocalSO::getObject() {
    store = LocalStore("qbSettings");
    // Has to precede the fetch: it resets `fetching` and raises the revision, which would make the
    // answer count as late.
    hold("");
    if (login() && login()->keepLogin)
        fetchPassword();
}

void LocalSO::save() {
    store.flush();
}

std::optional<LocalSO::Login> LocalSO::login() {
    const Value& login = store.data()["login"];
    if (!login.isRecord())
        return std::nullopt;
    return Login{login["name"].text(), login["keepLogin"].isSet()};
}

void LocalSO::recordSignIn(const std::string& email, const std::string& password, bool keepLogin) {
    setLogin({email, keepLogin});
    keepLogin ? rememberPassword(password) : forgetPassword();
}

void LocalSO::recordSignInWithoutPassword(const std::string& email) {
    recordSignIn(email, "", false);
}

void LocalSO::recordLogout() {
    if (login())
        recordSignInWithoutPassword(login()->name);
}

LocalSO::Place LocalSO::user() {
    const Value& place = store.data()["users"][userKey()];
    return {place["selectedAccount"].toId(), place["selectedCompany"].toId(), place["selectedProject"].toId()};
}

bool LocalSO::hasUser() {
    return store.data()["users"][userKey()].isRecord();
}

void LocalSO::setUser(const Place& place) {
    // Without `hasUser`, a first place of three zeros could pass for unchanged and leave the user
    // without a record.
    if (hasUser() && place == user())
        return;
    // Starts from the existing records, so that the places of other users are kept.
    Value users = store.data()["users"].isRecord() ? store.data()["users"] : Value::record();
    users.set(userKey(), Value::record({{"selectedAccount", place.selectedAccount},
                                        {"selectedCompany", place.selectedCompany},
                                        {"selectedProject", place.selectedProject}}));
    store.data().set("users", users);
    save();
}

LocalSO::Display LocalSO::display() {
    const Value& display = store.data()["display"];
    return {display["brightness"].numberOr(0), display["contrast"].numberOr(0)};
}

std::optional<LocalSO::Video> LocalSO::video() {
    const Value& video = store.data()["video"];
    if (!video.isRecord())
        return std::nullopt;
    return Video{video["quality"].text()};
}

void LocalSO::setVideo(const Video& video) {
    store.data().set("video", Value::record({{"quality", video.quality}}));
    save();
}

void LocalSO::whenPasswordKnown(Callback<> known) {
    if (held.fetching)
        held.waiting.push_back(std::move(known));
    else
        known();
}

const std::string& LocalSO::rememberedPassword() {
    return held.text;
}

void LocalSO::rememberPassword(const std::string& password) {
    if (password.empty())
        return forgetPassword();
    // Comes before the write, whose callback must capture the revision of this password and not of
    // the one before.
    hold(password);
    // After a failure the store may still hold the password before this one, which is of no use any more.
    CredentialStore::current().write(PASSWORD_KEY, password, [revision = held.revision] {
        // A password set since then stays, whatever became of this write.
        if (revision == held.revision)
            forgetPassword();
    });
}

void LocalSO::forgetPassword() {
    hold("");
    CredentialStore::current().remove(PASSWORD_KEY);
}

} // namespace qb
