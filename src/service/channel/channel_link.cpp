#include "service/channel/channel_link.h"

#include "base/trace.h"
#include "service/channel/channel_socket.h"
#include "service/channel/channel_workers.h"

namespace qb::service {

namespace {

/// What a connection may send before it authenticates, the handshake included.
constexpr std::size_t STRANGER_BYTES = 64 << 10;
constexpr std::size_t MAX_MESSAGE_BYTES = 8 << 20;
/// Past either of these the loop stops reading a client until its handlers catch up.
constexpr std::size_t MAX_UNHANDLED_BYTES = 1 << 20;
constexpr std::size_t MAX_UNHANDLED_MESSAGES = 1024;
/// A busy client gives up its worker after this many messages, and waits its turn again.
constexpr int MESSAGES_AT_ONCE = 32;

} // namespace

ChannelLink::ChannelLink(ChannelServer& server, ChannelWorkers& workers, std::shared_ptr<ChannelSocket> socket)
    : _workers(workers), _socket(std::move(socket)),
      _rtmp(RtmpSession::Role::SERVER, STRANGER_BYTES, [this](Bytes bytes) { _socket->write(std::move(bytes)); }),
      _session(server, _socket, [this] { _authenticated = true; }) {}

bool ChannelLink::receive(ByteView bytes) {
    if (!_authenticated && (_strangerBytes += bytes.size()) > STRANGER_BYTES)
        return false;
    try {
        _rtmp.receive(bytes);
    } catch (const WireError& error) {
        trace("channel: connection closed: ", error.what());
        return false;
    }
    return parseGuarded();
}

bool ChannelLink::readAgain() {
    {
        const std::lock_guard lock(_mutex);
        if (!std::exchange(_readAgain, false))
            return true;
    }
    return parseGuarded();
}

bool ChannelLink::reading() const {
    const std::lock_guard lock(_mutex);
    return !_heldBack && !_readAgain;
}

void ChannelLink::end() {
    if (!std::exchange(_ended, true))
        deliver(std::nullopt);
}

bool ChannelLink::parseGuarded() {
    try {
        return parse();
    } catch (const WireError& error) {
        trace("channel: connection closed: ", error.what());
        return false;
    }
}

bool ChannelLink::parse() {
    while (!_ended) {
        if (_authenticated && !std::exchange(_limitRaised, true))
            _rtmp.setLimit(MAX_MESSAGE_BYTES);
        {
            const std::lock_guard lock(_mutex);
            // Until it is known who the client is, its next message may only be read once the one before has been
            // handled, which may be the one that has raised the limit.
            if (backedUp() || (!_authenticated && _unhandled > 0))
                return _heldBack = true;
        }
        std::optional<RtmpMessage> message = _rtmp.next();
        if (!message)
            return true;
        if (mayRelayAtOnce(*message))
            _session.take(std::move(*message));
        else
            deliver(std::move(message));
    }
    return true;
}

// Relaying audio and video waits for nothing, so live media need not queue behind handlers that wait for the store;
// the order holds, since nothing of the connection is being handled, nor will be until the loop hands it over. Script
// data are decoded before they are relayed, which for 8 MiB of them takes long enough to hold up every connection.
bool ChannelLink::mayRelayAtOnce(const RtmpMessage& message) const {
    if ((message.type != RtmpType::AUDIO && message.type != RtmpType::VIDEO) || !_authenticated)
        return false;
    const std::lock_guard lock(_mutex);
    return _unhandled == 0;
}

void ChannelLink::deliver(std::optional<RtmpMessage> message) {
    const std::lock_guard lock(_mutex);
    ++_unhandled;
    _unhandledBytes += message ? message->payload.size() : 0;
    _queue.push_back(std::move(message));
    if (!std::exchange(_scheduled, true))
        _workers.run([link = shared_from_this()] { link->handleQueued(); });
}

void ChannelLink::handleQueued() {
    for (int handled = 0; handled < MESSAGES_AT_ONCE; ++handled) {
        std::optional<RtmpMessage> message;
        {
            const std::lock_guard lock(_mutex);
            if (_queue.empty()) {
                _scheduled = false;
                return;
            }
            message = std::move(_queue.front());
            _queue.pop_front();
        }
        const std::size_t bytes = message ? message->payload.size() : 0;
        if (message)
            _session.take(std::move(*message));
        else
            _session.finish();
        settle(bytes);
    }
    _workers.run([link = shared_from_this()] { link->handleQueued(); });
}

void ChannelLink::settle(std::size_t bytes) {
    {
        const std::lock_guard lock(_mutex);
        --_unhandled;
        _unhandledBytes -= bytes;
        if (!_heldBack || backedUp() || (!_authenticated && _unhandled > 0))
            return;
        _heldBack = false;
        _readAgain = true;
    }
    _socket->notifyLoop();
}

bool ChannelLink::backedUp() const {
    return _unhandled >= MAX_UNHANDLED_MESSAGES || _unhandledBytes >= MAX_UNHANDLED_BYTES;
}

} // namespace qb::service
