/*
 * Splits an address into application and stream name, connects to the first, and plays the second
 * once the connection reports success. The connection outlives the stream, so a retry normally
 * replaces only the stream.
 */
#include "features/viewers/video/net/rtmpstreaming/rtmp_net_loader.h"

#include "base/text.h"
#include "connections/hosts.h"
#include "features/viewers/video/net/simple_net_stream.h"
#include "model/users/user_info.h"
#include "platform/net/net_connection.h"

namespace qb {

RTMPNetLoader::~RTMPNetLoader() {
    kill();
}

void RTMPNetLoader::setUrl(const std::string& url) {
    kill();
    // The last slash divides the two: "a/b/c" gives application "a/b" and stream "c".
    const std::size_t slash = url.rfind('/');
    if (slash == std::string::npos)
        return;
    _application = url.substr(0, slash);
    _streamName = url.substr(slash + 1);
    connect();
}

void RTMPNetLoader::connect() {
    if (_application.empty())
        return;
    _connection = make<NetConnection>();
    _connection->on(NetConnection::NET_STATUS, this, [this](const RtmpStatus& status) {
        if (status.code == RtmpStatus::CONNECT_SUCCESS)
            createStream();
    });
    _connection->connect(_application, {concat(UserInfo::userId()), "", Hosts::sessionProof()});
}

void RTMPNetLoader::createStream() {
    if (_streamName.empty())
        return;
    _stream = make<SimpleNetStream>(_connection);
    _stream->on(MediaStream::NET_STATUS, this, &RTMPNetLoader::onStatus);
    _stream->play(_streamName);
    dispatchEvent(NET_STREAM_CREATED);
}

void RTMPNetLoader::onStatus(const RtmpStatus& status) {
    // Each status drops the pending retry, so a repeated "not found" starts a fresh wait instead
    // of adding a second one.
    _retry.cancel();
    if (status.code == RtmpStatus::PLAY_STREAM_NOT_FOUND)
        _retry = delay(RETRY_MS, {this, &RTMPNetLoader::recconect});
}

void RTMPNetLoader::recconect() {
    // Named explicitly: the override would close the connection too, and every retry would have to
    // connect again.
    SimpleNetLoader::kill();
    if (_connection)
        createStream();
    else
        connect();
}

void RTMPNetLoader::kill() {
    _retry.cancel();
    if (const Ref<NetConnection> connection = std::exchange(_connection, nullptr)) {
        // Unsubscribed before closing, so that a status sent by the close cannot reach
        // createStream.
        connection->off(this);
        connection->close();
    }
    SimpleNetLoader::kill();
}

} // namespace qb
