#pragma once

#include "model/events/conference_event.h"

namespace qb {

/// The events that the conference manager sends on itself, beside those of the current conference that it passes on
/// under their `ConferenceEvent` names.
struct CMEvent {
    static constexpr EventName<> START_CONFERENCE{"startConference"};
    static constexpr EventName<> STOP_CONFERENCE{"stopConference"};
    static constexpr EventName<Ref<Message>> NEW_MESSAGE{"newMessage"};
    static constexpr EventName<> ACCEPT_CALL{"acceptCall"};
    static constexpr EventName<> REMOTE_USER_ACCEPT_CALL{"remoteUserAcceptCall"};
    static constexpr EventName<Ref<User>> REMOVE_OFFLINE_USER{"removeOfflineUser"};
};

} // namespace qb
