#pragma once

#include "base/event.h"
#include "model/users/account_group.h"

namespace qb {

/// What a row of the account's user groups asks of its page.
struct GroupManagmentEvent {
    static constexpr EventName<AccountGroup> REMOVE_GROUP{"removeGroup", Bubbles::YES};
};

} // namespace qb
