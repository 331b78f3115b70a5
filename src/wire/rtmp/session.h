#pragma once

#include "wire/rtmp/chunks.h"

#include <functional>

namespace qb {

/// One end of an RTMP connection, without its socket: the handshake, chunks, acknowledgements and pings.
class RtmpSession {
public:
    enum class Role { CLIENT, SERVER };
    using Output = std::function<void(Bytes)>;

    /// `output` takes what the protocol itself has to send. `limit` is that of `ChunkReader`.
    RtmpSession(Role role, std::size_t limit, Output output);

    void setLimit(std::size_t limit) { _chunks.setLimit(limit); }

    /// For the client, once its socket is open.
    void start();
    /// Whether the handshake is over, so that `encodeChunks` of a message may be sent.
    bool ready() const { return _stage == Stage::MESSAGES; }

    void receive(ByteView bytes);
    /// What it holds of the input: bytes not yet read, and messages not yet whole.
    std::size_t heldBytes() const { return _input.size() - _consumed + _chunks.unfinishedBytes(); }
    /// The next command or tag among the bytes received. After a `WireError` the connection is lost.
    std::optional<RtmpMessage> next();

private:
    enum class Stage { GREETING, ECHO, MESSAGES };

    std::optional<RtmpMessage> read(ByteReader& input);
    bool shakeHands(ByteReader& input);
    void answerControl(const RtmpMessage& message);
    void send(const RtmpMessage& message) { _output(encodeChunks(message)); }

    Role _role;
    Output _output;
    Stage _stage = Stage::GREETING;
    ChunkReader _chunks;
    Bytes _input;
    std::size_t _consumed = 0;
    /// These counts wrap, as they do on the wire.
    std::uint32_t _received = 0;
    std::uint32_t _acknowledged = 0;
    std::uint32_t _window = 0;
};

} // namespace qb
