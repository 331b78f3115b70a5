/*
 * Opens the peer connection and, once it succeeds, publishes three streams through one helper
 * before announcing success. A failed or closed status tears all of it down and announces failure,
 * whereas close() called from outside announces nothing. An instance can be started once: the flag
 * set by init() is not reset by close().
 */
#include "connections/rtmfp_service.h"

#include "base/text.h"
#include "connections/hosts.h"
#include "connections/rtmfp_service_method.h"
#include "connections/user_stream.h"
#include "model/events/service_status_event.h"
#include "model/users/user_info.h"
#include "platform/system/deployment.h"

namespace qb {

void RTMFPService::init() {
    if (std::exchange(_initialized, true))
        return;
    _connection = make<NetConnection>();
    _connection->on(NetConnection::NET_STATUS, this, &RTMFPService::onStatus);
    ignoreTransmitNotices(_connection->client(), this);
    _connection->connect(Hosts::rtmfp(),
                         {Deployment::current().developerKey, concat(UserInfo::userId()), Hosts::sessionProof()});
}

void RTMFPService::close() {
    const Ref<NetConnection> connection = std::exchange(_connection, nullptr);
    if (!connection)
        return;
    // Detached first, so that a status raised by closing cannot come back through onStatus() as a
    // failure.
    connection->off(this);
    connection->close();
    _control = _info = _service = nullptr;
}

std::string RTMFPService::id() const {
    return _connection ? _connection->nearID() : std::string();
}

void RTMFPService::send(const std::string& method, const std::vector<Value>& arguments) {
    if (_info)
        _info->send(method, arguments);
}

void RTMFPService::onStatus(const RtmpStatus& status) {
    if (status.code == RtmpStatus::CONNECT_SUCCESS) {
        // Listeners may call send() as soon as they hear of the success, and without _info it
        // would drop the message.
        publishStreams();
        dispatchEvent(ServiceStatusEvent::CONNECT_SUCCESS);
    } else if (status.code == RtmpStatus::CONNECT_FAILED || status.code == RtmpStatus::CONNECT_CLOSED) {
        // connection() is already empty when listeners hear of the failure.
        close();
        dispatchEvent(ServiceStatusEvent::CONNECT_FAILED);
    }
}

void RTMFPService::publishStreams() {
    _control = publish("control", {});
    _control->onPeerConnect(this, &RTMFPService::admitsToControl);
    _info = publish("info", {this, [this] { infoHandler(); }});
    // The lambda reads _service when a peer starts to play, as the member is still unset while
    // publish() runs.
    _service = publish("service", {this, [this] { _service->send(RTMFPServiceMethod::PING); }});
}

Ref<NetStream> RTMFPService::publish(const std::string& kind, Callback<> onPlayer) {
    const auto stream = make<NetStream>(_connection, NetStream::DIRECT_CONNECTIONS);
    ignoreTransmitNotices(stream->client(), this);
    stream->on(NetStream::NET_STATUS, this, [onPlayer](const RtmpStatus& status) {
        if (status.code == RtmpStatus::PLAY_START)
            onPlayer();
    });
    // For user 42 the names are "control42", "info42" and "service42".
    stream->publish(concat(kind, UserInfo::userId()));
    return stream;
}

bool RTMFPService::admitsToControl(const std::string& peerID) {
    // A peer is refused unless the handler sets the flag.
    bool admitted = false;
    controlPeerConnectHandler(peerID, admitted);
    return admitted;
}

} // namespace qb
