#pragma once

#include "base/callback.h"
#include "wire/rtmp/live_stream.h"

#include <QSslConfiguration>

class QHostAddress;
class QTcpServer;

namespace qb {

class NetConnection;
class NetStream;
class RtmpLink;

/// This client among its peers: its identity, the streams that it publishes to them, and its links to theirs.
///
/// Each play has a link of its own, which the player opens. Both ends ask the introduction service about the other, so
/// only signed-in users meet.
class PeerNode : public Object {
public:
    /// The one stream of a peer link.
    static constexpr std::uint32_t STREAM_ID = 1;

    explicit PeerNode(NetConnection* introduction);
    ~PeerNode() override;

    const std::string& id() const { return _id; }
    /// Returns the port.
    int listen(const QHostAddress& address);
    /// Gives a link that is still opening, or none for a peer that is not signed in.
    void dial(const std::string& peerID, const Callback<const Ref<RtmpLink>&>& done);

    /// False when the name is taken. The publisher must unpublish before it is destroyed.
    bool publish(NetStream* publisher, const std::string& name);
    void relay(const NetStream* publisher, const FlvTag& tag);
    void unpublish(const NetStream* publisher);

private:
    struct Guest;
    struct Publication {
        NetStream* publisher = nullptr;
        LiveStream stream;
    };

    void locate(const std::string& peerID, const Callback<const Value&>& done);
    void welcome(qintptr descriptor);
    void verify(const Ref<Guest>& guest);
    void obey(const Ref<Guest>& guest, const RtmpCommand& command);
    void admit(const Ref<Guest>& guest);
    void dismiss(const Ref<Guest>& guest);
    Publication* find(const std::string& name);

    Weak<NetConnection> _introduction;
    QSslConfiguration _tls;
    std::string _id;
    std::unique_ptr<QTcpServer> _listener;
    std::map<std::string, Publication> _publications;
    std::vector<Ref<Guest>> _guests;
};

} // namespace qb
