#pragma once

#include "base/event.h"
#include "base/value.h"
#include "model/fwd.h"

namespace qb {

/// The mode that a member has reported for his stream.
struct RemoteMode {
    Ref<Object> stream;
    std::string mode;
};

/// The events of calls and conferences.
struct ConferenceEvent {
    /// On a conference.
    static constexpr EventName<> START{"start"};
    static constexpr EventName<> STOP{"stop"};
    static constexpr EventName<> MODE_CHANGE{"modeChange"};
    static constexpr EventName<RemoteMode> REMOTE_MODE_CHANGE{"remoteModeChange"};
    static constexpr EventName<Ref<Message>> INCOMING_MESSAGE{"incomingMessage"};
    /// With a member's record of `type`, `from` and `data`.
    static constexpr EventName<Value> CUSTOM_EVENT{"customEvent"};
    /// With the stream.
    static constexpr EventName<Ref<Object>> CONTROL_STREAM_FAILED{"controlFailed"};
    /// With the first member, or with nobody when a call accepts.
    static constexpr EventName<Ref<User>> ACCEPT{"accept"};
    static constexpr EventName<Ref<User>> USER_JOIN{"userJoin"};
    static constexpr EventName<Ref<User>> USER_LEAVE{"userLeave"};
    static constexpr EventName<Ref<User>> USER_REJECT{"userReject"};
    static constexpr EventName<Ref<User>> USER_OFFLINE{"userOffline"};
    /// The conference has taken up the conversation that the service keeps for its members.
    static constexpr EventName<> CONVERSATION_FOUND{"conversationFound"};

    /// On a call.
    static constexpr EventName<Ref<User>> USER_ACCEPT{"userAccept"};
    static constexpr EventName<> USER_BUSY{"userBusy"};
    static constexpr EventName<> USER_HANGUP{"userHangup"};
    static constexpr EventName<> MISSED_CALL{"missedCall"};

    /// On the conference manager.
    static constexpr EventName<> INCOMING_CALL{"incomingCall"};

    /// On the bus.
    static constexpr EventName<> START_LEADER_VOTING{"startLeaderVoting"};
    static constexpr EventName<bool> UPDATE_LEADER_STATUS{"updateLeaderStatus"};
    static constexpr EventName<Ref<User>> CONFERENCE_LEADER_CHANGED{"conferenceLeaderChanged"};
    /// True while another member leads.
    static constexpr EventName<bool> LOCK_CONTENT{"lockContent"};
    static constexpr EventName<> CONFERENCE_MESSAGE_BALOON_SHOW{"conferenceMessageBaloonShow"};
    static constexpr EventName<bool> CONFERENCE_MESSAGE_LEADER_RETIRED{"conferenceMessageLeaderRetired"};

    /// Reserved: no conference sends these.
    static constexpr EventName<> INIT_COMPLETE{"initComplete"};
    static constexpr EventName<> INCOMING_STREAM_UNPUBLISH{"incomingUnpublish"};
    static constexpr EventName<> NEW_SUBSCRIBER{"newSubscriber"};
};

} // namespace qb
