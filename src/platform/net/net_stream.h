#pragma once

#include "platform/net/net_connection.h"
#include "wire/rtmp/live_stream.h"

namespace qb {

/// One stream of packets on a `NetConnection`, published or played. It knows no codec. It closes with its last `Ref`.
///
/// A publisher hears `PUBLISH_START` or `PUBLISH_BAD_NAME`, and `PLAY_START` for each peer that it has admitted.
/// A player hears `PLAY_START`; `PLAY_FAILED` when it is refused or its peer cannot be reached; and
/// `PLAY_UNPUBLISH_NOTIFY` when the publisher or the link goes. One that comes before its publisher waits, and on the
/// local service hears `PLAY_STREAM_NOT_FOUND` first.
class NetStream : public EventDispatcher {
public:
    static constexpr EventName<RtmpStatus> NET_STATUS = NetConnection::NET_STATUS;
    /// Each tag played. Joining late, or `receiveVideo(true)`, brings the video since the last key frame in one burst.
    /// A script tag, such as "onMetaData", also invokes its operation of `client()`.
    static constexpr EventName<FlvTag> TAG{"tag"};

    static constexpr std::string_view CONNECT_TO_SERVER = "connectToServer";
    static constexpr std::string_view DIRECT_CONNECTIONS = "directConnections";

    /// `peerID` is `CONNECT_TO_SERVER`, `DIRECT_CONNECTIONS` to publish to peers, or the identity of the peer to play.
    explicit NetStream(Ref<NetConnection> connection, std::string_view peerID = CONNECT_TO_SERVER);
    ~NetStream() override;

    const std::string& farID() const { return _peerID; }
    ClientOperations& client() { return _client; }

    /// Both end what the stream did before. What is sent right after them follows in order.
    void publish(const std::string& name);
    void play(const std::string& name);
    /// Announces nothing. The stream can be used again.
    void close();

    /// Publishes a tag. While the link is behind, frames are dropped up to the next key frame.
    void sendTag(FlvTag tag);
    /// Invokes an operation on every player.
    void send(const std::string& operation, const std::vector<Value>& arguments = {});
    /// Sets who decides, given a peer's identity, whether it may play this stream. Until then, every peer may.
    template <class Owner, class Handler> void onPeerConnect(Owner* owner, Handler handler) {
        auto decide = [admits = detail::bound(owner, handler)](const std::string& peerID, bool& admitted) mutable {
            admitted = admits(peerID);
        };
        _admission.emplace(owner, std::move(decide));
    }

    /// Both hold from now on, also for later plays.
    void receiveAudio(bool wanted);
    void receiveVideo(bool wanted);
    /// For recorded streams; positions are in milliseconds.
    void setPaused(bool paused, double position);
    void seek(double position);

private:
    friend class NetConnection;
    friend class PeerNode;

    enum class State { IDLE, PUBLISHING, WAITING, PLAYING, ENDED };

    void begin(State state);
    void openOnServer();
    void openOnPeer();
    void followPeer(const Ref<RtmpLink>& link);
    void attach(Ref<RtmpLink> link, std::uint32_t streamId);
    void transmit(RtmpMessage message);
    void command(const char* name, Value arguments);
    /// A callback that does nothing once the stream has been closed.
    template <class Step> Callback<const Value&> whileInUse(Step step);
    void announceLater(std::string_view code);
    void fail();
    bool admits(const std::string& peerID) const;
    void onCommand(const RtmpCommand& command);
    void onTag(FlvTag& tag);
    void onLost();

    Ref<NetConnection> _connection;
    std::string _peerID;
    ClientOperations _client;
    std::optional<Callback<const std::string&, bool&>> _admission;
    State _state = State::IDLE;
    /// Counts the closes, so that a late answer can tell that it is meant for an earlier use of the stream.
    unsigned _use = 0;
    Ref<RtmpLink> _link;
    std::uint32_t _streamId = 0;
    /// What waits for the stream to be opened.
    std::vector<RtmpMessage> _backlog;
    TagGate _wanted;
    TagGate _outgoing;
};

} // namespace qb
