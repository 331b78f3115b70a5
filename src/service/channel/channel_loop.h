#pragma once

#include "service/channel/channel_socket.h"
#include "service/channel/send_ring.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qb::service {

class ChannelLink;

/// The one thread that does all the channel's I/O: it accepts, reads, parses and writes for every connection with
/// epoll, so an idle connection costs no thread. What the messages ask is done on the server's workers.
///
/// A stranger, a connection that has not yet authenticated, is ended after a few seconds; no address may hold more
/// than its share of connections, nor have them hold more than a share of unfinished input together, which a client
/// who has authenticated could otherwise leave at 8 MiB a connection.
class ChannelLoop {
public:
    using LinkMaker = std::function<std::shared_ptr<ChannelLink>(std::shared_ptr<ChannelSocket>)>;

    struct Limits {
        std::size_t connectionsPerAddress = 0;
        std::chrono::milliseconds strangerTime{5000};
        /// The sends of a turn go to the kernel in one call where it has a ring for them, else one call each.
        bool sendsInOneCall = true;
    };

    explicit ChannelLoop(LinkMaker makeLink);
    ~ChannelLoop();

    /// Starts the thread that serves the listening socket, which it takes.
    void start(int listener, Limits limits);
    /// Ends every connection, which tells its link, and returns once the thread has ended.
    void stop();

    /// The socket has something for the loop to do: bytes to send, an end, or a link that reads again. Any thread; on
    /// the loop's own, it is done before the loop next waits, and nothing wakes it.
    void touch(std::weak_ptr<ChannelSocket> socket);
    /// As `touch`, for bytes that may wait a moment (`SOON`) to leave with what comes after them.
    void touchSoon(std::weak_ptr<ChannelSocket> socket);
    static constexpr std::chrono::milliseconds SOON{50};

private:
    struct Connection;
    /// Whether the messages that are still to be handled are, or are passed over.
    enum class Ending { HUNG_UP, CANCEL };

    void run();
    void acceptConnections();
    void admit(int descriptor, std::string address, std::string holder);
    void readFrom(Connection& connection);
    void account(Connection& connection);
    /// `woken` when epoll has reported the waking descriptor.
    void serveTouched(bool woken);
    bool onLoop() const { return std::this_thread::get_id() == _loopThread.load(std::memory_order_relaxed); }
    /// How long epoll may wait: for the next of `_soon`, and for the sweep's tick when `timed`.
    int timeout(bool timed);
    void serve(Connection& connection);
    /// Sends what the connections served in this turn have queued, all of them in one system call as far as the
    /// sockets take it, and looks at each again.
    void flushServed();
    /// One call for each of the sends of as many as the ring takes at once; those with more to send are served again.
    void sendRound();
    void flushed(Connection& connection, ChannelSocket::Flush flush);
    void end(Connection& connection, Ending ending);
    void forget(int descriptor);
    void watch(Connection& connection);
    void sweep();
    void sweepStrangers(ChannelSocket::Clock::time_point now);
    void sweepLingering(ChannelSocket::Clock::time_point now);
    void endAll();
    void wake();

    const LinkMaker _makeLink;
    Limits _limits;
    int _epoll = -1;
    int _wakeup = -1;
    int _listener = -1;
    std::thread _thread;
    std::atomic<std::thread::id> _loopThread;
    std::atomic<bool> _stopping = false;

    /// These belong to the loop's thread.
    std::unordered_map<int, Connection> _connections;
    /// What the connections of one holder, an address or an IPv6 network, have together.
    struct Share {
        std::size_t connections = 0;
        std::size_t heldBytes = 0;
    };
    std::unordered_map<std::string, Share> _perAddress;
    /// Those that are ending, or whose output waits for room: the sweep looks at these.
    std::unordered_set<int> _lingering;
    std::vector<std::pair<ChannelSocket::Clock::time_point, std::weak_ptr<ChannelSocket>>> _strangers;
    std::size_t _firstStranger = 0;
    ChannelSocket::Clock::time_point _acceptAgain{};
    Bytes _readBuffer;
    /// What the loop touched itself, which it serves before it waits again.
    std::vector<std::weak_ptr<ChannelSocket>> _touchedOnLoop;
    /// Those served in this turn, each once, whose queues are sent at its end; and those of them with more to send.
    std::vector<Connection*> _served;
    std::vector<Connection*> _again;
    /// Opened by the loop's thread; none where the kernel has no such ring.
    std::unique_ptr<SendRing> _ring;
    struct Send;
    std::vector<Send> _sends;
    std::vector<SendRing::Done> _done;

    std::mutex _touchedMutex;
    std::vector<std::weak_ptr<ChannelSocket>> _touched;
    /// In the order they are due, since each waits as long.
    std::deque<std::pair<ChannelSocket::Clock::time_point, std::weak_ptr<ChannelSocket>>> _soon;
    bool _wakeupPending = false;
};

} // namespace qb::service
