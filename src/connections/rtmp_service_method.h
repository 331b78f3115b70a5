/*
 * Names the operations that are invoked on the notification server, for use as the first argument
 * of RTMPService::call().
 */
#pragma once

namespace qb {

/// The operations of the notification server.
struct RTMPServiceMethod {
    RTMPServiceMethod() = delete;

    // The server finds an operation by this text, so a constant may be renamed freely, but its
    // text must match the server's.
    static constexpr const char* GET_USER_STATUS = "getUserStatus";
    // The words stand in the other order in the text than in the name.
    static constexpr const char* DELETE_FEED = "feedDelete";
    static constexpr const char* NOTIFY_OTHERS = "notifyOthers";
    static constexpr const char* UPLOAD_NOTIFIER = "uploadNotifier";
    static constexpr const char* SET_FLAG = "setFlag";
    static constexpr const char* SEND_MESSAGE = "sendMessage";
    // The text shortens "conference" to "Conf", as the two other conference operations below do.
    static constexpr const char* USER_LEFT_CONFERENCE = "userLeftConf";
    // The same text is also a message type in RTMPNotifierType: here it is called on the server,
    // there it marks a relayed message.
    static constexpr const char* USER_REJECT_CONFERENCE = "userRejectConf";
    static constexpr const char* CAN_CONNECT_RTMFP = "canConnectRTMFP";
    static constexpr const char* LEADER_ACTIVITY_NOTIFIER = "leaderActivityNotifier";
    static constexpr const char* USER_ADD_TO_CONF = "userAddToConf";
    /// Answers with the token that lets the capture program publish the user's screen.
    static constexpr const char* GET_SCREEN_TOKEN = "getScreenToken";
    // From here on each drawing target, be it calendar, media, frame, blackboard or desktop, has a
    // send and a matching undo; keep the pairs complete.
    static constexpr const char* SEND_CALENDAR_DRAWING = "sendCalendarDrawing";
    static constexpr const char* UNDO_CALENDAR_DRAWING = "undoCalendarDrawing";
    static constexpr const char* SEND_MEDIA_DRAWING = "sendMediaDrawing";
    static constexpr const char* UNDO_MEDIA_DRAWING = "undoMediaDrawing";
    static constexpr const char* SEND_FRAME_DRAWING = "sendFrameDrawing";
    static constexpr const char* UNDO_FRAME_DRAWING = "undoFrameDrawing";
    static constexpr const char* PLAYBACK_STATUS_CHANGE = "playbackStatusChange";
    static constexpr const char* READY_FOR_PLAY = "readyForPlay";
    static constexpr const char* CHANGE_NOTE = "changeNote";
    static constexpr const char* CHANGE_ARROW = "changeArrow";
    static constexpr const char* REMOVE_NOTE = "removeNote";
    static constexpr const char* REMOVE_ARROW = "removeArrow";
    static constexpr const char* SEND_BLACKBOARD_DRAWING = "sendBlackboardDrawing";
    // The "Conf" pair is separate from the plain blackboard pair, as are the pushes in
    // RTMPService.
    static constexpr const char* SEND_BLACKBOARD_DRAWING_CONF = "sendBlackboardDrawingConf";
    static constexpr const char* UNDO_BLACKBOARD_DRAWING = "undoBlackboardDrawing";
    static constexpr const char* UNDO_BLACKBOARD_DRAWING_CONF = "undoBlackboardDrawingConf";
    static constexpr const char* SEND_DESKTOP_DRAWING = "sendDesktopDrawing";
    static constexpr const char* UNDO_DESKTOP_DRAWING = "undoDesktopDrawing";
};

} // namespace qb
