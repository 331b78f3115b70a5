/*
 * A call over the peer connection, in which acceptance is a method called on the own stream. A
 * control stream that fails to play is handled as a refusal.
 */
#include "features/conference/engine/rtmfp_call.h"

#include "model/users/user_info.h"

namespace qb {

namespace {
constexpr const char* ON_CALL_ACCEPTED = "onCallAccepted";
}

RTMFPCall::RTMFPCall(const Ref<User>& user) : OneToOne(user) {
    on(ConferenceEvent::CONTROL_STREAM_FAILED, this, [this] { onRefused(); });
}

bool RTMFPCall::canStart() const {
    // Unlike a conference, which skips unreachable members, a call has nobody else to wait for.
    return RTMFPConference::canStart() && isReachable(*user());
}

void RTMFPCall::tellAccepted() {
    send(ON_CALL_ACCEPTED, {UserInfo::userId()});
}

void RTMFPCall::addPeerMethods(ClientOperations& client, const Ref<User>& sender) {
    RTMFPConference::addPeerMethods(client, sender);
    client.add(ON_CALL_ACCEPTED, this, [this] { onAccepted(); });
}

// The base first lets a member who went offline leave; then a change of his presence in either
// direction ends the call.
void RTMFPCall::onPresenceChange(const Ref<User>& member) {
    RTMFPConference::onPresenceChange(member);
    stop();
}

} // namespace qb
