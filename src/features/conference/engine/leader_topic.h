/*
 * A fixed table ties each kind of leader record to the bus event that sends it, the bus event
 * raised on receipt and its name on each transport. Both variants loop over the table to send and
 * to take in records, while the check of the sender switches on the kind.
 */
#pragma once

#include "connections/rtmp_notifier_type.h"
#include "model/events/service_status_event.h"

namespace qb {

/// One kind of record about leading, with its names on the bus and on both transports.
struct LeaderTopic {
    enum class Kind { ACTIVITY, ANNOUNCEMENT, VOTING };

    Kind kind;
    EventName<Value> outgoing;
    EventName<Value> incoming;
    const char* relayType;
    const char* peerMethod;
};

// Handlers keep references to these rows, which their static storage keeps valid for as long as
// the program runs.
inline constexpr LeaderTopic LEADER_TOPICS[] = {
    {LeaderTopic::Kind::ACTIVITY, ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY,
     ServiceStatusEvent::INCOMING_LEADER_ACTIVITY, RTMPNotifierType::LEADER_ACTIVITY, "onLeaderActivityEvent"},
    {LeaderTopic::Kind::ANNOUNCEMENT, ServiceStatusEvent::OUTGOING_CONFRENCE_LEADER_CHANGED,
     ServiceStatusEvent::INCOMING_CONFRENCE_LEADER_CHANGED, RTMPNotifierType::CONFERENCE_LEADER_CHANGED,
     "onConferenceLeaderChangedEvent"},
    {LeaderTopic::Kind::VOTING, ServiceStatusEvent::OUTGOING_CONFERENCE_LEADER_VOTING,
     ServiceStatusEvent::INCOMING_CONFERENCE_LEADER_VOTING, RTMPNotifierType::LEADER_VOTING,
     "onConferenceLeaderVoting"},
};

} // namespace qb
