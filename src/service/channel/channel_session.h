#pragma once

#include "service/channel/channel_server.h"

#include <functional>

namespace qb::service {

/// Does what the messages of one connection of the RTMP server ask, one after the other.
class ChannelSession {
public:
    /// `authenticated` is told when the client has said who it is, and that was true.
    ChannelSession(ChannelServer& server, std::shared_ptr<ChannelSocket> socket, std::function<void()> authenticated);

    /// Any fault in the message ends the connection.
    void take(RtmpMessage message);
    /// After the last message: the client has gone.
    void finish();

private:
    void dispatch(RtmpMessage message);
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
    const std::function<void()> _authenticated;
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
