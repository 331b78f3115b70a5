#pragma once

#include "service/channel/channel_session.h"
#include "wire/rtmp/session.h"

#include <atomic>
#include <deque>

namespace qb::service {

class ChannelWorkers;

/// Carries one connection's messages from the loop, which parses its bytes, to its session, which handles them in
/// order on the workers, one at a time. Audio and video that find nothing before them are relayed on the loop at once.
///
/// A stranger has one message handled at a time, and a client whose messages pile up is read no further until they
/// are handled, so that neither can make the service hold more than a little of its input.
class ChannelLink : public std::enable_shared_from_this<ChannelLink> {
public:
    ChannelLink(ChannelServer& server, ChannelWorkers& workers, std::shared_ptr<ChannelSocket> socket);

    /// These are for the loop. False means that the connection has to end.
    bool receive(ByteView bytes);
    /// Parses what was held back while the link waited for its handlers.
    bool readAgain();
    /// Whether the loop should read more of it now.
    bool reading() const;
    bool authenticated() const { return _authenticated; }
    /// What it holds of the input that has not reached the handlers yet.
    std::size_t heldBytes() const { return _rtmp.heldBytes(); }
    /// Its session hears of the end after the messages before it.
    void end();

private:
    bool parse();
    bool parseGuarded();
    bool mayRelayAtOnce(const RtmpMessage& message) const;
    void deliver(std::optional<RtmpMessage> message);
    void handleQueued();
    void settle(std::size_t bytes);
    /// Needs the lock.
    bool backedUp() const;

    ChannelWorkers& _workers;
    const std::shared_ptr<ChannelSocket> _socket;
    std::atomic<bool> _authenticated = false;

    /// These belong to the loop.
    RtmpSession _rtmp;
    std::size_t _strangerBytes = 0;
    bool _limitRaised = false;
    bool _ended = false;

    /// This belongs to the worker that handles the link's messages at the time, or to the loop while none does.
    ChannelSession _session;

    mutable std::mutex _mutex;
    /// Nothing stands for the end.
    std::deque<std::optional<RtmpMessage>> _queue;
    /// Counting the one that is being handled.
    std::size_t _unhandled = 0;
    std::size_t _unhandledBytes = 0;
    bool _scheduled = false;
    bool _heldBack = false;
    bool _readAgain = false;
};

} // namespace qb::service
