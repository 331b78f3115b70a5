/*
 * Keeps the signed-in user in one file-wide reference; setting an empty one clears it and skips
 * the online mark.
 */
#include "model/users/user_info.h"

#include "model/users/user.h"

namespace qb {
namespace {

Ref<User> signedIn;

} // namespace

Ref<User> UserInfo::user() {
    return signedIn;
}

void UserInfo::setUser(Ref<User> user) {
    signedIn = std::move(user);
    if (signedIn)
        signedIn->setOnline(true);
}

Id UserInfo::userId() {
    return signedIn ? signedIn->id : 0;
}

} // namespace qb
