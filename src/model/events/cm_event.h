#pragma once

#include "model/events/conference_event.h"

namespace qb {

/// The events that the conference manager sends on itself.
struct CMEvent {
    static constexpr EventName<> START_CONFERENCE{"startConference"};
    static constexpr EventName<> STOP_CONFERENCE{"stopConference"};
    static constexpr EventName<Ref<Message>> NEW_MESSAGE{"newMessage"};
    static constexpr EventName<Ref<User>> USER_JOIN{"userJoin"};
    static constexpr EventName<Ref<User>> USER_LEAVE{"userLeave"};
    static constexpr EventName<RemoteMode> REMOTE_MODE_CHANGE{"remoteModeChange"};
    static constexpr EventName<> ACCEPT_CALL{"acceptCall"};
    static constexpr EventName<> REMOTE_USER_ACCEPT_CALL{"remoteUserAcceptCall"};
    static constexpr EventName<Ref<User>> REMOVE_OFFLINE_USER{"removeOfflineUser"};
};

} // namespace qb
