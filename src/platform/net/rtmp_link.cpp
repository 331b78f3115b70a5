/*
 * Runs an RTMP session over one TCP or TLS socket, from the connection through the handshake to
 * parsed commands and media tags. Socket signals and the deadline reach their steps through
 * `later`; `read` then feeds the session and hands out what it yields until nothing is left or the
 * link closes. `_started`, `_open` and `_closed` only go from false to true: the first lets
 * reading begin, the second lets `send` through, the third stops both. Timeouts, drops, refused
 * identities and malformed input all meet in `fail`.
 */
#include "platform/net/rtmp_link.h"

#include "base/event_loop.h"
#include "base/trace.h"
#include "platform/net/peer_certificate.h"

#include <QHostAddress>
#include <QSslSocket>
#include <QTimer>

namespace qb {

namespace {

// Covers connecting, TLS and the RTMP handshake together: the timer starts in `build` and stops
// when the link opens.
constexpr std::chrono::seconds HANDSHAKE_TIME{30};
constexpr std::size_t MAX_INCOMING_BYTES = 32 << 20;
/// Only a peer that plays connects to us, and all that it sends is a few commands.
constexpr std::size_t MAX_BYTES_FROM_PLAYER = 64 << 10;
// Compared with what is already waiting, so one more write can carry the queue past these 64 MiB.
constexpr std::size_t MAX_QUEUED_BYTES = 64 << 20;

} // namespace

RtmpLink::RtmpLink(std::unique_ptr<QTcpSocket> socket, RtmpSession::Role role, IdentityCheck check)
    : _socket(std::move(socket)), _deadline(std::make_unique<QTimer>()), _role(role), _check(std::move(check)),
      _session(role, role == RtmpSession::Role::CLIENT ? MAX_INCOMING_BYTES : MAX_BYTES_FROM_PLAYER,
               [this](const Bytes& bytes) { write(bytes); }) {}

RtmpLink::~RtmpLink() {
    close();
}

void RtmpLink::build() {
    Object::build();
    // The peer's certificate, which `start` checks, is not there until TLS is up, so `connected`
    // would be too early.
    if (_check)
        QObject::connect(static_cast<QSslSocket*>(_socket.get()), &QSslSocket::encrypted, later(&RtmpLink::start));
    else
        QObject::connect(_socket.get(), &QTcpSocket::connected, later(&RtmpLink::start));
    QObject::connect(_socket.get(), &QTcpSocket::readyRead, later(&RtmpLink::read));
    QObject::connect(_socket.get(), &QTcpSocket::disconnected, later(&RtmpLink::drop));
    QObject::connect(_socket.get(), &QTcpSocket::errorOccurred, later(&RtmpLink::drop));
    // The attempt may have failed before the signals were connected, and then no signal would tell
    // of it.
    if (_socket->state() == QTcpSocket::UnconnectedState)
        later (&RtmpLink::fail)();

    QObject::connect(_deadline.get(), &QTimer::timeout, later(&RtmpLink::fail));
    _deadline->setSingleShot(true);
    _deadline->start(HANDSHAKE_TIME);
}

// A handler may drop this link, and a socket must not be destroyed inside its own signal.
std::function<void()> RtmpLink::later(void (RtmpLink::*step)()) {
    return [callback = Callback<>(this, step)] { EventLoop::post([callback] { callback(); }); };
}

void RtmpLink::send(const RtmpMessage& message) {
    if (_open)
        write(encodeChunks(message));
}

std::size_t RtmpLink::queuedBytes() const {
    // On a TLS socket `bytesToWrite` leaves out what is encrypted but not yet sent, so the two are
    // added.
    const qint64 encrypted = _check ? static_cast<QSslSocket&>(*_socket).encryptedBytesToWrite() : 0;
    return static_cast<std::size_t>(_socket->bytesToWrite() + encrypted);
}

void RtmpLink::close() {
    // The destructor comes here even after `close` or `fail` has run; the second call does
    // nothing.
    if (std::exchange(_closed, true))
        return;
    _deadline->stop();
    // Sends what the system takes without waiting; `abort` then discards the rest.
    _socket->flush();
    _socket->abort();
}

QHostAddress RtmpLink::localAddress() const {
    return _socket->localAddress();
}

void RtmpLink::start() {
    if (_closed)
        return;
    if (_check) {
        _farID = peerIdentityOf(static_cast<QSslSocket&>(*_socket).peerCertificate());
        // A peer without an identity is refused before the check is asked.
        if (_farID.empty() || !_check(_farID))
            return fail();
    }
    _started = true;
    _socket->setSocketOption(QTcpSocket::LowDelayOption, 1);
    _socket->setSocketOption(QTcpSocket::KeepAliveOption, 1);
    if (_role == RtmpSession::Role::CLIENT)
        _session.start();
    // Bytes that came before `_started` was set were left in the socket, and `readyRead` is not
    // repeated for them.
    read();
}

void RtmpLink::read() {
    if (!_started || _closed || !_socket->isReadable())
        return;
    const QByteArray bytes = _socket->readAll();
    _session.receive(asBytes({bytes.data(), static_cast<std::size_t>(bytes.size())}));
    try {
        // The handler of one message may close or drop the link, so this is tested again before
        // the next.
        while (!_closed && alive()) {
            std::optional<RtmpMessage> message = _session.next();
            // `_open` is set before the handler runs, so that `onOpen` can already send. The
            // message taken above is delivered after it.
            if (_session.ready() && !std::exchange(_open, true)) {
                _deadline->stop();
                EventLoop::turn([this] { onOpen(); });
            }
            if (!message || _closed)
                return;
            deliver(std::move(*message));
        }
    } catch (const WireError& error) {
        trace("RTMP link closed: ", error.what());
        fail();
    }
}

void RtmpLink::deliver(RtmpMessage message) {
    if (message.isCommand()) {
        const RtmpCommand command = RtmpCommand::fromMessage(message);
        return EventLoop::turn([&] { onCommand(command); });
    }
    // Read first, because the message is moved from on the next line.
    const std::uint32_t streamId = message.streamId;
    FlvTag tag = std::move(message).toTag();
    EventLoop::turn([&] { onTag(streamId, tag); });
}

void RtmpLink::write(const Bytes& bytes) {
    if (_closed || _socket->state() != QTcpSocket::ConnectedState)
        return;
    // A peer that reads too slowly loses the link instead of growing the queue without end. The
    // failure is posted, so `onLost` does not run inside the caller's `send`.
    if (queuedBytes() > MAX_QUEUED_BYTES)
        return later(&RtmpLink::fail)();
    _socket->write(asText(bytes).data(), static_cast<qint64>(bytes.size()));
}

void RtmpLink::drop() {
    // Bytes that arrived ahead of the disconnection are delivered while the socket can still be
    // read, since `fail` aborts it.
    read();
    fail();
}

void RtmpLink::fail() {
    if (_closed)
        return;
    // Closing first means that `onLost` finds the link closed, and that a second signal for the
    // same loss is ignored.
    close();
    onLost();
}

} // namespace qb
