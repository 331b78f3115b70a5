#pragma once

#include "base/callback.h"
#include "wire/rtmp/live_stream.h"
#include "wire/rtmp/session.h"

class QHostAddress;
class QTcpSocket;
class QTimer;

namespace qb {

/// RTMP on one socket, to a server or to a peer. It closes with its last `Ref`; its callbacks come in turns of their
/// own.
class RtmpLink : public Object, public RtmpSink {
public:
    /// Asked with the other end's peer identity when TLS is up, before anything is sent or read.
    using IdentityCheck = std::function<bool(const std::string& peerID)>;

    /// `socket` is still connecting, or has just been accepted. It must be a TLS socket if and only if there is a
    /// `check`.
    RtmpLink(std::unique_ptr<QTcpSocket> socket, RtmpSession::Role role, IdentityCheck check = {});
    ~RtmpLink() override;

    /// The handshake is over.
    Callback<> onOpen;
    Callback<const RtmpCommand&> onCommand;
    Callback<std::uint32_t, FlvTag&> onTag;
    /// It did not come up in time, dropped, or brought malformed input. Not called for `close`.
    Callback<> onLost;

    /// What is sent before the link is open, or after it has closed, is dropped.
    void send(const RtmpMessage& message) override;
    std::size_t queuedBytes() const override;
    void close();

    QHostAddress localAddress() const;
    /// The peer identity of the other end, once TLS is up.
    const std::string& farID() const { return _farID; }

private:
    void build() override;
    std::function<void()> later(void (RtmpLink::*step)());
    void start();
    void read();
    void deliver(RtmpMessage message);
    void write(const Bytes& bytes);
    void drop();
    void fail();

    std::unique_ptr<QTcpSocket> _socket;
    std::unique_ptr<QTimer> _deadline;
    RtmpSession::Role _role;
    IdentityCheck _check;
    RtmpSession _session;
    std::string _farID;
    bool _started = false;
    bool _open = false;
    bool _closed = false;
};

} // namespace qb
