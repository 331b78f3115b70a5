#pragma once

#include "base/event.h"
#include "model/fwd.h"

namespace qb {

/// The events that the contact list sends on itself. They bubble.
struct ContactListEvent {
    static constexpr EventName<Ref<User>> USER_CALL_STATUS_CHANGED{"userCallStatusChanged", Bubbles::YES};
    static constexpr EventName<> CHANGE_SELECTED_USER{"changeUser", Bubbles::YES};
    static constexpr EventName<> CHANGE_SELECTED_USERS_LIST{"changeUsersList", Bubbles::YES};
    static constexpr EventName<> CHANGE_SELECTED_FRIEND_LIST{"changeFriendList", Bubbles::YES};
    static constexpr EventName<> CHANGE_SELECTED_CONFERENCE{"changeConference", Bubbles::YES};
    static constexpr EventName<> CHANGE_SELECTED_GROUP{"changeSelectedGroup", Bubbles::YES};
    /// With the user whose presence changed, or with nobody after a whole list of online users.
    static constexpr EventName<Ref<User>> CHANGE_USER_STATUS{"changeUserStatus", Bubbles::YES};
    /// Whether the users tab is open.
    static constexpr EventName<bool> WORKERS_TAB_OPENED_CHANGED{"workersTabOpenedChanged", Bubbles::YES};
    static constexpr EventName<> RESIZE_CONFERENCE{"resizeConference", Bubbles::YES};
    static constexpr EventName<> REMOVE_CONFERENCE{"removeConference", Bubbles::YES};

    /// On the bus, with the user whose new messages were opened.
    static constexpr EventName<Ref<User>> CHANGE_SELECTED_NEW_MESSAGE{"changeNewMessage", Bubbles::YES};
};

} // namespace qb
