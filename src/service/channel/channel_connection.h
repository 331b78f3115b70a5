#pragma once

#include "wire/rtmp/live_stream.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>

namespace qb::service {

class ChannelSocket;

/// What a client says of itself. Nothing in it is true until `ChannelRules::authenticate` has said so.
struct ChannelLogin {
    /// The path of its address, such as "qb", "peers" or "screen".
    std::string application;
    Id userId = 0;
    std::string peerId;
    /// `sha256Hex("channel:" + sessionId)`.
    std::string proof;
    /// From the query "?token=" of a stream client without a session, which gives neither a user id nor a proof.
    std::string token;
    /// For an introduction: the deployment's developer key, and where the client listens for peers.
    std::string developerKey;
    int peerPort = 0;
};

/// An authenticated client of the RTMP server. Safe on any thread; nothing here waits for the network.
class ChannelConnection final : public RtmpSink {
public:
    /// Gets the result, or nothing when the operation failed or the client went.
    using AnswerHandler = std::function<void(const std::optional<Value>&)>;

    ChannelConnection(std::shared_ptr<ChannelSocket> socket, ChannelLogin login, Id userId, ObjectEncoding encoding);

    /// Numbers the connections of this run, for the logs.
    std::uint64_t id() const { return _id; }
    /// The user that `authenticate` named.
    Id userId() const { return _userId; }
    const ChannelLogin& login() const { return _login; }
    const std::string& address() const;
    /// Whether it may call operations, and gets pushes.
    bool isChannel() const;

    /// Invokes a client operation. `onAnswer` runs once: where this connection's messages are handled, in turn with
    /// them, or at once if the connection has ended.
    void invoke(const std::string& operation, const std::vector<Value>& arguments, AnswerHandler onAnswer = {});
    /// The bytes of an invocation that wants no answer, chunked. They are the same for every connection of that
    /// encoding, so that a push to many is encoded once for each encoding, and every recipient queues that one piece.
    using Invocation = std::shared_ptr<const Bytes>;
    static Invocation invocation(const std::string& operation, const std::vector<Value>& arguments,
                                 ObjectEncoding encoding);
    ObjectEncoding encoding() const { return _encoding; }
    /// Sends what `invocation` made for this connection's encoding, in their order; what `mayWait` a moment, with what
    /// follows it.
    void sendInvocations(std::span<const Invocation> invocations, bool mayWait = false);
    /// The same by their address, which stays the caller's until this returns (`ChannelSocket::write`).
    void sendInvocations(std::span<const Invocation* const> invocations, bool mayWait = false);
    /// Sends what is queued, then ends the connection.
    void close();

    void send(const RtmpMessage& message) override;
    std::size_t queuedBytes() const override;

private:
    friend class ChannelSession;

    void send(const RtmpCommand& command);
    void settle(const RtmpCommand& answer);
    void abandonCalls();

    const std::uint64_t _id;
    const std::shared_ptr<ChannelSocket> _socket;
    const ChannelLogin _login;
    const Id _userId;
    const ObjectEncoding _encoding;

    std::mutex _mutex;
    bool _ended = false;
    std::uint32_t _lastTransaction = 0;
    std::map<std::uint32_t, AnswerHandler> _calls;
};

using ChannelClient = std::shared_ptr<ChannelConnection>;

} // namespace qb::service
