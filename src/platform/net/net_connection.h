#pragma once

#include "base/event_dispatcher.h"
#include "platform/net/client_operations.h"
#include "wire/rtmp/status.h"

namespace qb {

class NetStream;
class PeerNode;
class RtmpLink;
enum class ObjectEncoding;
struct FlvTag;
struct RtmpCommand;

/// An RTMP connection, with calls in both directions. `NetStream`s publish and play on it.
///
/// An address of the scheme "rtmfp" names an introduction service instead. The connection then has a peer identity, and
/// its streams run directly between the clients, over TLS.
class NetConnection : public EventDispatcher {
public:
    /// `CONNECT_SUCCESS`; `CONNECT_FAILED` when it does not come up or is refused; `CONNECT_CLOSED` when it drops
    /// later.
    static constexpr EventName<RtmpStatus> NET_STATUS{"netStatus"};

    /// Who hears the outcome of a call. Their owners are kept alive until then.
    struct Responder {
        Callback<const Value&> result;
        /// Gets the server's status record, or one with `CALL_FAILED` when the link is down or drops.
        Callback<const Value&> error;
    };

    NetConnection();
    ~NetConnection() override;

    /// Connects, or connects again, to "rtmp://host[:port]/application". The outcome comes in a later turn.
    ///
    /// The local service takes the user id, the peer identity and the proof of the session; for an introduction, the
    /// developer key, the user id and that proof.
    void connect(const std::string& address, std::vector<Value> arguments = {});
    /// Announces nothing. Its streams end, and calls under way are forgotten.
    void close();
    bool connected() const { return _connected; }

    /// Invokes an operation of the server. With an empty responder, no answer is asked for.
    void call(const std::string& method, const Responder& responder, const std::vector<Value>& arguments = {});
    ClientOperations& client() { return _client; }

    /// This client's peer identity, the SHA-256 of its certificate; empty on a connection to a server.
    std::string nearID() const;

private:
    friend class NetStream;

    void sendConnect(const std::string& address, const std::vector<Value>& arguments);
    void send(RtmpCommand command, const Responder& responder);
    void onConnected(const Value& status);
    void onLost();
    void onCommand(const RtmpCommand& command);
    void onAnswer(const RtmpCommand& answer);
    void runOperation(const RtmpCommand& command);
    void onTag(std::uint32_t streamId, FlvTag& tag);
    Ref<NetStream> stream(std::uint32_t streamId) const;

    ClientOperations _client;
    Ref<RtmpLink> _link;
    Ref<PeerNode> _peers;
    bool _connected = false;
    ObjectEncoding _encoding{};
    std::uint32_t _lastTransaction = 0;
    std::map<std::uint32_t, Responder> _responders;
    /// Those that publish or play.
    std::vector<Weak<NetStream>> _streams;
};

} // namespace qb
