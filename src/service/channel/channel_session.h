#pragma once

#include "service/channel/channel_server.h"
#include "wire/rtmp/session.h"

namespace qb::service {

/// Reads one connection of the RTMP server, and does what its messages ask.
class ChannelSession {
public:
    ChannelSession(ChannelServer& server, std::shared_ptr<ChannelSocket> socket);

    /// Returns when the connection has ended, as it does on any fault in its input.
    void run();

private:
    void readMessages();
    void leave();

    void handle(const RtmpCommand& command);
    void connect(const RtmpCommand& command);
    bool authenticate();
    void createStream(const RtmpCommand& command);
    void deleteStream(const RtmpCommand& command);
    void startStream(const RtmpCommand& command);
    void closeStream(const RtmpCommand& command);
    void switchReception(const RtmpCommand& command);
    void locatePeer(const RtmpCommand& command);
    void runOperation(const RtmpCommand& command);
    void relay(RtmpMessage message);

    void answer(const RtmpCommand& answer);
    void send(const RtmpMessage& message);

    ChannelServer& _server;
    std::shared_ptr<ChannelSocket> _socket;
    RtmpSession _rtmp;
    /// Set by "connect".
    std::optional<ChannelLogin> _login;
    ObjectEncoding _encoding = ObjectEncoding::AMF0;
    /// Set once the login is authenticated. A stream client may bring its token as late as with the stream's name.
    ChannelClient _client;
    std::uint32_t _lastStreamId = 0;
    /// The open streams, with what each wants to receive.
    std::map<std::uint32_t, TagGate> _streams;
};

} // namespace qb::service
