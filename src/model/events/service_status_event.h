#pragma once

#include "base/event.h"
#include "base/value.h"

namespace qb {

/// The events of the connections: their state, the service's pushes, and what a conference's leader does.
struct ServiceStatusEvent {
    /// On a connection. A failure also goes on the bus when the notification channel is lost.
    static constexpr EventName<> CONNECT_SUCCESS{"connectSuccess"};
    static constexpr EventName<> CONNECT_FAILED{"connectFailed"};
    /// On the notification channel, and passed on to the bus.
    static constexpr EventName<> ANOTHER_CLIENT{"anotherClient"};

    /// On the notification channel, with the pushed record. The text of each is the notification's name on the wire.
    static constexpr EventName<Value> USERS_ONLINE{"usersOnline"};
    static constexpr EventName<Value> USER_STATUS_CHANGED{"userStatusChanged"};
    static constexpr EventName<Value> INCOMING_MESSAGE{"incomingMessage"};
    static constexpr EventName<Value> INCOMING_BLACKBOARD_DRAWING{"incomingBlackboardDrawing"};
    static constexpr EventName<Value> INCOMING_BLACKBOARD_DRAWING_UNDO{"incomingBlackboardDrawingUndo"};
    static constexpr EventName<Value> INCOMING_BLACKBOARD_DRAWING_CONF{"incomingBlackboardDrawingConf"};
    static constexpr EventName<Value> INCOMING_BLACKBOARD_DRAWING_CONF_UNDO{"incomingBlackboardDrawingConfUndo"};
    static constexpr EventName<Value> INCOMING_DESKTOP_DRAWING{"incomingDesktopDrawing"};
    static constexpr EventName<Value> INCOMING_DESKTOP_DRAWING_UNDO{"incomingDesktoprawingUndo"};
    static constexpr EventName<Value> INCOMING_MEDIA_DRAWING{"incomingMediaDrawing"};
    static constexpr EventName<Value> INCOMING_MEDIA_DRAWING_UNDO{"incomingMediaDrawingUndo"};
    static constexpr EventName<Value> INCOMING_FRAME_DRAWING{"incomingFrameDrawing"};
    static constexpr EventName<Value> INCOMING_FRAME_DRAWING_UNDO{"incomingFrameDrawingUndo"};
    static constexpr EventName<Value> MEDIA_STATUS_CHANGED{"mediaConvertationNotifier"};
    static constexpr EventName<Value> PLAYBACK_STATUS_CHANGED{"playbackStatusChangeNotifier"};
    static constexpr EventName<Value> DATA_CHANGED{"dataChangeNotifier"};
    static constexpr EventName<Value> START_UPLOAD{"startUpload"};
    static constexpr EventName<Value> END_UPLOAD{"endUpload"};
    static constexpr EventName<Value> QUEUE_UPLOAD{"queueUpload"};
    static constexpr EventName<Value> ADD_NOTE{"addNote"};
    static constexpr EventName<Value> CHANGE_NOTE{"changeNote"};
    static constexpr EventName<Value> REMOVE_NOTE{"removeNote"};
    static constexpr EventName<Value> CHANGE_ARROW{"changeArrow"};
    static constexpr EventName<Value> REMOVE_ARROW{"removeArrow"};
    /// On the notification channel, with the record that another client relayed.
    static constexpr EventName<Value> NOTIFICATION_FROM{"notificationFrom"};

    /// On the bus, with the record that came from, or is to go to, the other members of the conference.
    static constexpr EventName<Value> INCOMING_LEADER_ACTIVITY{"incomingLeaderActivity"};
    static constexpr EventName<Value> OUTGOING_LEADER_ACTIVITY{"outgoingLeaderActivity"};
    static constexpr EventName<Value> INCOMING_CONFRENCE_LEADER_CHANGED{"incomingConfrenceLeaderChanged"};
    static constexpr EventName<Value> OUTGOING_CONFRENCE_LEADER_CHANGED{"outgoingConfrenceLeaderChanged"};
    static constexpr EventName<Value> INCOMING_CONFERENCE_LEADER_VOTING{"incomingConferenceLeaderVoting"};
    static constexpr EventName<Value> OUTGOING_CONFERENCE_LEADER_VOTING{"outgoingConferenceLeaderVoting"};

    /// Reserved: nothing sends these.
    static constexpr EventName<> CONNECT_CLOSED{"connectClosed"};
    static constexpr EventName<Value> GET_LASER_POSITION{"getLaserPosition"};
    static constexpr EventName<Value> CONFRENCE_LEADER_CHANGED{"confrenceLeaderChanged"};
    static constexpr EventName<Value> BECOME_CONFERENCE_LEADER{"becomeConferenceLeader"};
    static constexpr EventName<Value> ACCEPT_NEW_CONFERENCE_LEADER{"acceptNewConferenceLeader"};
};

} // namespace qb
