#pragma once

#include "model/fwd.h"

namespace qb {

/// Keeps `User::rtmfpAvailable` true to the facts, by probing each watched user, but the signed-in one, whenever he
/// comes online.
class RTMFPPinger {
public:
    RTMFPPinger() = delete;

    static void addUser(const Ref<User>& user);
    /// Watches these, and whoever joins the store from now on.
    static void addUsers(const Users& users);
    /// Stops every probe and forgets every user.
    static void removeAll();
};

} // namespace qb
