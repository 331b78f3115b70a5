/*
 * Sends and takes a call's answers as relayed messages, and hands the rest to the conference.
 */
#include "features/conference/engine/rtmp_call.h"

#include "connections/channel.h"

namespace qb {

void RTMPCall::tellAccepted() {
    relay(RTMPNotifierType::ACCEPT_CALL);
}

void RTMPCall::receive(const Ref<User>& sender, const RTMPRelayMessage& message) {
    // onAccepted() checks for itself that this side is the caller, whereas a refusal is checked
    // here.
    if (message.type == RTMPNotifierType::ACCEPT_CALL)
        onAccepted();
    else if (message.type == RTMPNotifierType::REJECT_CALL && isCaller())
        onRefused();
    else
        RTMPConference::receive(sender, message);
}

} // namespace qb
