/*
 * Gives names to the message type strings that travel between clients, so that sender and receiver
 * spell them alike.
 */
#pragma once

namespace qb {

/// The types of the messages that clients relay to each other.
struct RTMPNotifierType {
    RTMPNotifierType() = delete;

    // The text, not the constant's name, is what goes over the wire: a change here cuts off
    // clients that still use the old word. Compare it with a std::string or std::string_view,
    // because == between two const char* compares addresses.
    static constexpr const char* START_CONFERENCE = "startConference";
    static constexpr const char* REFRESH_CONFERENCE = "refreshConference";
    static constexpr const char* CONFERENCE_MODE_CHANGE = "conferenceModeChange";
    static constexpr const char* JOIN_CONFERENCE = "joinConference";
    static constexpr const char* LEAVE_CONFERENCE = "leaveConference";
    static constexpr const char* PUBLISH_STREAM = "publishStream";
    static constexpr const char* UNPUBLISH_STREAM = "unpublishStream";
    static constexpr const char* MESSAGE = "message";
    static constexpr const char* CUSTOM_EVENT = "customEvent";
    static constexpr const char* ACCEPT_CALL = "acceptCall";
    static constexpr const char* REJECT_CALL = "rejectCall";
    // This text, like those of the group and rejection types below, differs from its constant's
    // name, so search for both.
    static constexpr const char* GROUP_MESSAGE = "gmessage";
    static constexpr const char* LEADER_ACTIVITY = "leaderActivity";
    static constexpr const char* LEADER_VOTING = "leaderVoting";
    static constexpr const char* CONFERENCE_LEADER_CHANGED = "conferenceLeaderChanged";
    static constexpr const char* ADD_NEW_USER_TO_CONFERENCE = "addNewUserToConference";
    // Also the beginning of "addNewUserToConference", so match the whole text, not a prefix.
    static constexpr const char* ADD_NEW_USER = "addNewUser";
    static constexpr const char* UPDATED_USER_ROLES = "updatedUserRoles";
    static constexpr const char* CREATE_GROUP = "createGroupNotifier";
    static constexpr const char* DELETE_GROUP = "deleteGroupsNotifier";
    static constexpr const char* CHANGE_GROUP = "changeGroupNotifier";
    static constexpr const char* USER_BUSY = "userBusy";
    // RTMPServiceMethod has an operation with the same text.
    static constexpr const char* USER_REJECT_CONFERENCE = "userRejectConf";
    static constexpr const char* CALENDAR_TASK = "calendarTask";
    static constexpr const char* GANTT_NOTIFY = "ganttNotify";
    static constexpr const char* LASER_POSITION = "laserPosition";
    static constexpr const char* LASER_POSITION_DESKTOP = "laserPositionDesktop";
    static constexpr const char* REMOVE_USER_FROM_ACCOUNT_AND_FRIENDS = "removeUserFromAccountAndFriends";
};

} // namespace qb
