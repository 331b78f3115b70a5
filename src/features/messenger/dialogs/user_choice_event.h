#pragma once

#include "base/event.h"

namespace qb {

/// What the dialogs that add and remove contacts, users and the members of groups announce once the user has chosen.
struct UserChoiceEvent {
    static constexpr EventName<> INVITE_USER_OPTION{"inviteUserOption"};
    static constexpr EventName<> DELETE_USER_OPTION{"deleteUserOption"};
    static constexpr EventName<> ADD_USER_TO_GROUP{"addUserToGroup"};
    static constexpr EventName<> DELETE_USER_FROM_GROUP{"deleteUserFromGroup"};
};

} // namespace qb
