/*
 * Tries to reach a user by playing their service stream: a ping ends the try as a success, the
 * timer as a failure, and COMPLETE is dispatched either way.
 */
#include "connections/rtmfp_ping_stream.h"

#include "base/text.h"
#include "connections/rtmfp_service_method.h"
#include "model/users/user.h"

namespace qb {

RTMFPPingStream::RTMFPPingStream(Ref<NetConnection> connection, const Ref<User>& user)
    : UserStream(std::move(connection), user, user->stratusId) {
    receiveAudio(false);
    receiveVideo(false);
    client().add(RTMFPServiceMethod::PING, this, [this] { endTry(true); });
    _timer->on(TimerEvent::TIMER_COMPLETE, this, [this] { endTry(false); });
}

void RTMFPPingStream::connect() {
    // Ends a try still running, so that its timer cannot end the new one early.
    disconnect();
    _pinged = false;
    ++_connectedCount;
    play(concat("service", user()->id));
    _timer->start();
}

void RTMFPPingStream::disconnect() {
    close();
    _timer->reset();
}

void RTMFPPingStream::remove() {
    disconnect();
    client().clear();
}

void RTMFPPingStream::endTry(bool pinged) {
    _pinged = pinged;
    // Must precede the event: a listener may call connect again from its handler, and a later
    // disconnect would end that new try.
    disconnect();
    dispatchEvent(Event::COMPLETE);
}

} // namespace qb
