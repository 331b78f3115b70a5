#pragma once

#include "base/event.h"
#include "base/value.h"
#include "model/fwd.h"

namespace qb {

struct ManagedUser {
    Ref<User> user;
    /// The service's answer, for a removal by the user form.
    Value data;
};

/// Changes to an account's users. They bubble up from rows and forms; additions and removals also go on the bus.
struct UserManagmentEvent {
    static constexpr EventName<ManagedUser> START_USER_EDIT{"startUserEdit", Bubbles::YES};
    static constexpr EventName<ManagedUser> CANCEL_USER_EDIT{"cancelUserEdit", Bubbles::YES};
    static constexpr EventName<ManagedUser> USER_DELETED{"deleteUser", Bubbles::YES};
    static constexpr EventName<ManagedUser> USER_ADDED{"userAdded", Bubbles::YES};
    static constexpr EventName<ManagedUser> USER_UPDATED{"userUpdated", Bubbles::YES};
};

} // namespace qb
