#pragma once

#include "model/fwd.h"

namespace qb {

/// The signed-in user.
class UserInfo {
public:
    UserInfo() = delete;

    /// Empty between sessions.
    static Ref<User> user();
    /// Also marks him as online.
    static void setUser(Ref<User> user);
    /// 0 between sessions.
    static Id userId();
};

} // namespace qb
