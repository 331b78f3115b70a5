/*
 * Brings up the peer service, then the channel, and ends in settle(), which lets the workplace be
 * built. One timeout at a time guards the step under way, and the busy cursor stays up across
 * both. A slow peer service is given up and the channel is tried without it, while a failed one
 * stops the sequence with an alert.
 */
#include "app/workplace/connection_sequence.h"

#include "app/net_settings.h"
#include "base/messenger.h"
#include "connections/channel.h"
#include "connections/connection_loss_alert.h"
#include "connections/rtmfp_service.h"
#include "features/conference/conference_manager.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "ui/windows/alert.h"
#include "ui/windows/busy_cursor.h"

namespace qb {
namespace {

constexpr double TIMEOUT = 15'000;

void reportUnreachable(EventName<> onOk) {
    ConnectionLossAlert::show("Temporarily unable connect to server.\nPlease try again later.",
                              [onOk] { Messenger::dispatchEvent(onOk); });
}

} // namespace

void ConnectionSequence::start() {
    // Without the peer service the channel is not tried either.
    if (!NetSettings::rtmfp)
        return settle();
    BusyCursor::show();
    // Set before the service starts, so that even an answer given within the call finds a timeout
    // to replace or cancel.
    setTimeout({this, &ConnectionSequence::onPeerTimeout});
    ServiceManager::initService(Services::RTMFP, {this, &ConnectionSequence::connectChannel},
                                {this, &ConnectionSequence::onPeerFailure});
}

void ConnectionSequence::close() {
    // Comes first, so that no timeout can fire and start the channel once the services are closed.
    stopWaiting();
    // The messenger lets go of the calls held for it when it closes, but a workplace left while it connects has none.
    ConferenceManager::stop();
    ServiceManager::closeService(Services::RTMP);
    ServiceManager::closeService(Services::RTMFP);
}

void ConnectionSequence::connectChannel() {
    if (!NetSettings::rtmp)
        return settle();
    setTimeout({this, &ConnectionSequence::onChannelTimeout});
    ServiceManager::initService(Services::RTMP, {this, &ConnectionSequence::settle},
                                {this, &ConnectionSequence::onChannelFailure});
    // Others may call as soon as the service counts the channel, before the messenger that answers is built.
    ConferenceManager::listen();
    Channel::on(ServiceStatusEvent::ANOTHER_CLIENT, this,
                [] { Messenger::dispatchEvent(ServiceStatusEvent::ANOTHER_CLIENT); });
}

void ConnectionSequence::settle() {
    stopWaiting();
    // The flag is raised before the callback runs, so a later or nested call does not build the
    // workplace twice.
    if (!std::exchange(_settled, true))
        _onSettled();
}

void ConnectionSequence::setTimeout(const Callback<>& handler) {
    _timeout.cancel();
    _timeout = delay(TIMEOUT, handler);
}

void ConnectionSequence::stopWaiting() {
    // Hides the cursor only while a timeout is pending, so a repeated call leaves alone a cursor
    // that something else has shown.
    if (_timeout.pending())
        BusyCursor::hide();
    _timeout.cancel();
}

void ConnectionSequence::onPeerTimeout() {
    ServiceManager::rtmfpService()->close();
    ServiceManager::connectionReadout = ServiceManager::CONNECTION_READOUT_TYPE_NOP2P;
    connectChannel();
}

void ConnectionSequence::onPeerFailure() {
    stopWaiting();
    reportUnreachable(EventType::RELOAD);
}

void ConnectionSequence::onChannelTimeout() {
    // Hidden directly, since stopWaiting() does so only for a timeout that is still pending. The
    // sequence is not settled here, so a channel that answers late still gets the workplace built.
    BusyCursor::hide();
    reportUnreachable(EventType::GOTO_LOGIN);
}

void ConnectionSequence::onChannelFailure() {
    // Once the workplace stands, a failure is passed on as an event; before that, the workplace is
    // built without the channel.
    if (_settled) {
        Messenger::dispatchEvent(ServiceStatusEvent::CONNECT_FAILED);
        return;
    }
    Alert::show("Failed initialized RTMP Service. Messenger will be disabled.");
    settle();
}

} // namespace qb
