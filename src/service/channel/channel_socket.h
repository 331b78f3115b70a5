#pragma once

#include "wire/bytes.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

struct iovec;

namespace qb::service {

class ChannelLoop;

/// An accepted TCP connection, which the loop alone reads and writes, never waiting. Any thread may queue bytes to
/// send; the loop sends them as the socket takes them, all that is queued in one system call.
class ChannelSocket : public std::enable_shared_from_this<ChannelSocket> {
public:
    using Clock = std::chrono::steady_clock;
    enum class Flush { DONE, MORE, BLOCKED, LOST };
    /// Bytes that several connections send as they are, such as a push to many: each queues the same piece.
    using Piece = std::shared_ptr<const Bytes>;
    /// What one system call sends at most of the queue.
    static constexpr std::size_t PIECES_AT_ONCE = 64;

    /// Takes the descriptor, which is non-blocking.
    ChannelSocket(ChannelLoop& loop, int descriptor, std::string address);
    ~ChannelSocket();

    /// The client's numeric address.
    const std::string& address() const { return _address; }

    /// A client that lets too much pile up is dropped. What `mayWait` leaves the loop a moment before it is sent, so
    /// that what comes for the connection meanwhile goes with it; anything else sends it at once.
    void write(Bytes bytes, bool mayWait = false);
    /// As `write`, for pieces that are shared with other connections; they leave in their order. By their address,
    /// so that a push to many takes no copy of its own of each recipient's reference to the one piece: the loop lets go
    /// of those references as it sends, and each copy and its end waited for the loop's hold of the count.
    void write(std::span<const Piece* const> pieces, bool mayWait = false);
    std::size_t queuedBytes() const { return _queuedBytes; }

    /// Takes no more to write. The loop then ends the connection, once it has sent what is queued.
    void close();
    bool closing() const { return _closing; }

    /// Has the loop look at this connection again, unless it is closing.
    void notifyLoop();

    /// For the loop, which alone changes the descriptor.
    int descriptor() const { return _descriptor; }
    /// Sends what the socket takes now: DONE once the queue is empty, else BLOCKED or LOST.
    Flush flush();
    /// What a send is to take next of the queue, at most `vector.size()` pieces: MORE with `pieces` written into
    /// `vector`, which stay as they are until `sent`, or DONE when nothing is queued, or LOST. For the loop, which
    /// sends the queues of many connections in one system call; `flush` is the same for one.
    Flush offer(std::span<iovec> vector, std::size_t& pieces);
    /// The result of the send of what was last offered: the bytes it took, or minus its error. MORE when there is more
    /// to send.
    Flush sent(long result);
    bool hasOutput() const { return _queuedBytes > 0; }
    /// When a byte last left, or the queue was last empty.
    Clock::time_point lastProgress() const;
    /// Lets the connection go; nothing is sent after this. What was still queued is abandoned, and the client hears
    /// a reset, since it would not read as far as a regular end.
    void release();

private:
    /// A piece of the queue: one that is shared, or else one of its own, which small writes join.
    struct Queued {
        Piece shared;
        Bytes own;

        ByteView bytes() const { return shared ? ByteView(*shared) : ByteView(own); }
    };

    /// Needs the lock. False when the client is dropped for letting too much pile up: `size` bytes more, in `pieces`
    /// pieces more.
    bool admitLocked(std::size_t size, std::size_t pieces);
    void touchLocked(bool wasEmpty, bool mayWait);
    void closeLocked();

    ChannelLoop& _loop;
    int _descriptor;
    const std::string _address;

    mutable std::mutex _mutex;
    std::deque<Queued> _queue;
    /// Of the oldest piece of the queue, what has already been sent.
    std::size_t _sentOfFirst = 0;
    /// The oldest pieces, which the loop is sending without the lock: they stay as they are until it is done.
    std::size_t _inFlight = 0;
    /// Their bytes.
    std::size_t _offered = 0;
    Clock::time_point _lastProgress = Clock::now();
    std::atomic<std::size_t> _queuedBytes = 0;
    /// All that is queued may wait, and the loop has it among those it looks at after a moment.
    bool _waiting = false;
    std::atomic<bool> _closing = false;
};

} // namespace qb::service
