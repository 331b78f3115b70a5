#pragma once

#include "base/event.h"
#include "model/fwd.h"

namespace qb {

/// Merges the users of later answers into those that the store holds.
class UsersUtils {
public:
    UsersUtils() = delete;

    /// Announced on the bus for each user who is new to the store, so that his reachability gets probed.
    static constexpr EventName<Ref<User>> USER_STORED{"userStored"};

    /// Adds unknown users to the store, and replaces the known ones in `users` by the stored objects.
    static void addAndReplaceUsers(Users& users);
    /// Copies the names, colour, picture and phone numbers that differ.
    static void updateUser(const Ref<User>& stored, const Ref<User>& changed);
};

} // namespace qb
