#include "service/channel/channel_loop.h"

#include "base/text.h"
#include "service/channel/channel_link.h"
#include "service/net/address_holder.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <netdb.h>
#include <pthread.h>
#include <span>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace qb::service {

namespace {

using Clock = ChannelSocket::Clock;

constexpr std::size_t READ_SIZE = 64 << 10;
constexpr const char* THREAD_NAME = "channel-loop";
constexpr int MAX_EVENTS = 256;
/// Accepting takes turns with the connections that are already there.
constexpr int ACCEPTS_AT_ONCE = 64;
/// How often deadlines are looked at, while there are any.
constexpr std::chrono::milliseconds TICK{250};
constexpr std::chrono::milliseconds PAUSE_WITHOUT_DESCRIPTORS{100};
/// What an ending connection still has queued gets this long to leave.
constexpr std::chrono::seconds DRAIN_TIME{1};
/// A client that takes nothing of what is queued for it for this long is gone, whatever its socket says.
constexpr std::chrono::seconds STALL_TIME{20};
/// What the connections of one address may hold together of messages not yet whole: a few of the largest at once.
constexpr std::size_t HELD_BYTES_PER_ADDRESS = 64 << 20;
/// The connections whose queues one system call sends at most.
constexpr unsigned SENDS_AT_ONCE = 64;

/// Where `accept` writes an address.
struct Endpoint {
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;

    sockaddr* raw() { return reinterpret_cast<sockaddr*>(&storage); }

    std::string host() {
        char text[NI_MAXHOST] = "";
        ::getnameinfo(raw(), size, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
        return text;
    }

    std::string holder() const { return holderOf(storage); }
};

} // namespace

struct ChannelLoop::Connection {
    std::shared_ptr<ChannelSocket> socket;
    std::string holder;
    /// Its holder's, which stays where it is for as long as the holder has connections.
    Share* share = nullptr;
    std::shared_ptr<ChannelLink> link;
    /// Of its holder's share.
    std::size_t heldBytes = 0;
    std::uint32_t events = 0;
    bool ending = false;
    /// Among those whose queues are sent at the end of this turn.
    bool served = false;
    Clock::time_point drainUntil{};
};

/// One connection's part of a turn's sends, which stays where it is until the ring has sent it.
struct ChannelLoop::Send {
    Connection* connection = nullptr;
    std::array<iovec, ChannelSocket::PIECES_AT_ONCE> vector{};
    msghdr message{};
};

ChannelLoop::ChannelLoop(LinkMaker makeLink)
    : _makeLink(std::move(makeLink)), _epoll(::epoll_create1(EPOLL_CLOEXEC)),
      _wakeup(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), _readBuffer(READ_SIZE) {
    if (_epoll < 0 || _wakeup < 0)
        throw std::runtime_error(concat("cannot watch the channel's connections: ", std::strerror(errno)));
    epoll_event event{.events = EPOLLIN, .data = {.fd = _wakeup}};
    ::epoll_ctl(_epoll, EPOLL_CTL_ADD, _wakeup, &event);
}

ChannelLoop::~ChannelLoop() {
    stop();
    ::close(_wakeup);
    ::close(_epoll);
}

void ChannelLoop::start(int listener, Limits limits) {
    _listener = listener;
    _limits = limits;
    epoll_event event{.events = EPOLLIN, .data = {.fd = _listener}};
    ::epoll_ctl(_epoll, EPOLL_CTL_ADD, _listener, &event);
    _thread = std::thread(&ChannelLoop::run, this);
}

void ChannelLoop::stop() {
    if (!_thread.joinable())
        return;
    _stopping = true;
    wake();
    _thread.join();
    ::close(_listener);
}

void ChannelLoop::touch(std::weak_ptr<ChannelSocket> socket) {
    if (onLoop())
        return _touchedOnLoop.push_back(std::move(socket));
    const std::lock_guard lock(_touchedMutex);
    _touched.push_back(std::move(socket));
    if (!std::exchange(_wakeupPending, true))
        wake();
}

// The loop sleeps without a timeout while nothing is due, so the first of them wakes it to take up the time.
void ChannelLoop::touchSoon(std::weak_ptr<ChannelSocket> socket) {
    const std::lock_guard lock(_touchedMutex);
    _soon.emplace_back(ChannelSocket::Clock::now() + SOON, std::move(socket));
    if (_soon.size() == 1 && !onLoop() && !std::exchange(_wakeupPending, true))
        wake();
}

void ChannelLoop::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(_wakeup, &one, sizeof one);
}

void ChannelLoop::run() {
    _loopThread = std::this_thread::get_id();
    // So that a profile or a list of the service's threads tells the loop apart.
    ::pthread_setname_np(::pthread_self(), THREAD_NAME);
    if (_limits.sendsInOneCall)
        _ring = SendRing::open(SENDS_AT_ONCE);
    if (_ring)
        _sends.resize(_ring->capacity());
    std::array<epoll_event, MAX_EVENTS> events{};
    while (!_stopping) {
        const bool timed =
            _firstStranger < _strangers.size() || !_lingering.empty() || _acceptAgain != Clock::time_point{};
        const int count = ::epoll_wait(_epoll, events.data(), MAX_EVENTS, timeout(timed));
        bool woken = false;
        for (int index = 0; index < count; ++index) {
            const int descriptor = events[index].data.fd;
            if (descriptor == _wakeup)
                woken = true;
            else if (descriptor == _listener)
                acceptConnections();
            else if (const auto found = _connections.find(descriptor); found != _connections.end()) {
                if (events[index].events & (EPOLLIN | EPOLLERR | EPOLLHUP))
                    readFrom(found->second);
                serve(found->second);
            }
        }
        serveTouched(woken);
        flushServed();
        sweep();
    }
    endAll();
    _ring.reset();
    // A thread made later may be given the same id.
    _loopThread = std::thread::id();
}

void ChannelLoop::acceptConnections() {
    for (int accepted = 0; accepted < ACCEPTS_AT_ONCE; ++accepted) {
        Endpoint remote;
        const int descriptor = ::accept4(_listener, remote.raw(), &remote.size, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor >= 0) {
            admit(descriptor, remote.host(), remote.holder());
            continue;
        }
        if (errno == EMFILE || errno == ENFILE) {
            // The listener would report the same connection at once again; it waits in the backlog meanwhile.
            ::epoll_ctl(_epoll, EPOLL_CTL_DEL, _listener, nullptr);
            _acceptAgain = Clock::now() + PAUSE_WITHOUT_DESCRIPTORS;
        }
        if (errno != EINTR && errno != ECONNABORTED)
            return;
    }
}

void ChannelLoop::admit(int descriptor, std::string address, std::string holder) {
    Share& share = _perAddress[holder];
    if (share.connections >= _limits.connectionsPerAddress) {
        if (share.connections == 0)
            _perAddress.erase(holder);
        ::close(descriptor);
        return;
    }
    ++share.connections;
    auto socket = std::make_shared<ChannelSocket>(*this, descriptor, std::move(address));
    Connection& connection = _connections[descriptor];
    connection.socket = socket;
    connection.holder = std::move(holder);
    connection.share = &share;
    connection.link = _makeLink(socket);
    _strangers.emplace_back(Clock::now() + _limits.strangerTime, socket);
    watch(connection);
}

void ChannelLoop::readFrom(Connection& connection) {
    if (connection.ending || !connection.link->reading())
        return;
    ssize_t count = -1;
    do
        count = ::recv(connection.socket->descriptor(), _readBuffer.data(), _readBuffer.size(), 0);
    while (count < 0 && errno == EINTR);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    if (count <= 0)
        end(connection, Ending::HUNG_UP);
    else if (!connection.link->receive(ByteView(_readBuffer).first(static_cast<std::size_t>(count))))
        end(connection, Ending::CANCEL);
    else
        account(connection);
}

void ChannelLoop::account(Connection& connection) {
    const std::size_t held = connection.link->heldBytes();
    if (held == connection.heldBytes)
        return;
    Share& share = *connection.share;
    share.heldBytes -= std::exchange(connection.heldBytes, held);
    share.heldBytes += connection.heldBytes;
    if (share.heldBytes > HELD_BYTES_PER_ADDRESS)
        end(connection, Ending::CANCEL);
}

// The wakings are taken before the list: one that comes after would otherwise be taken with them, and leave its
// socket in the list with nothing to wake the loop for it. One that comes while the loop is at work is taken in the
// next turn, which finds its socket already served.
void ChannelLoop::serveTouched(bool woken) {
    if (woken) {
        std::uint64_t wakeups = 0;
        [[maybe_unused]] const auto read = ::read(_wakeup, &wakeups, sizeof wakeups);
    }
    std::vector<std::weak_ptr<ChannelSocket>> touched;
    touched.swap(_touchedOnLoop);
    {
        const std::lock_guard lock(_touchedMutex);
        if (touched.empty())
            touched.swap(_touched);
        else
            touched.insert(touched.end(), _touched.begin(), _touched.end());
        _touched.clear();
        _wakeupPending = false;
        for (const Clock::time_point now = Clock::now(); !_soon.empty() && _soon.front().first <= now;) {
            touched.push_back(std::move(_soon.front().second));
            _soon.pop_front();
        }
    }
    for (const std::weak_ptr<ChannelSocket>& weak : touched) {
        const std::shared_ptr<ChannelSocket> socket = weak.lock();
        if (!socket)
            continue;
        if (const auto found = _connections.find(socket->descriptor());
            found != _connections.end() && found->second.socket == socket)
            serve(found->second);
    }
}

int ChannelLoop::timeout(bool timed) {
    if (!_touchedOnLoop.empty())
        return 0;
    const std::lock_guard lock(_touchedMutex);
    if (_soon.empty())
        return timed ? static_cast<int>(TICK.count()) : -1;
    const auto due = std::chrono::ceil<std::chrono::milliseconds>(_soon.front().first - Clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(due.count(), 0, TICK.count()));
}

void ChannelLoop::serve(Connection& connection) {
    if (!connection.ending && !connection.link->readAgain())
        end(connection, Ending::CANCEL);
    else if (!connection.ending)
        account(connection);
    if (connection.socket->closing()) {
        if (!connection.ending)
            end(connection, Ending::CANCEL);
        if (connection.drainUntil == Clock::time_point{})
            connection.drainUntil = Clock::now() + DRAIN_TIME;
    }
    if (!std::exchange(connection.served, true))
        _served.push_back(&connection);
}

// The sends of each round go in one call, at most one for each connection, since the ring keeps no order among them;
// those that sent all they offered and have more go again in the next round, as a plain flush would call again. Once
// the kernel refuses the ring, what it did not send goes with a call for each.
void ChannelLoop::flushServed() {
    while (_ring && !_served.empty())
        sendRound();
    for (Connection* connection : _served)
        flushed(*connection, connection->socket->flush());
    _served.clear();
}

void ChannelLoop::sendRound() {
    for (std::size_t first = 0; first < _served.size(); first += _sends.size()) {
        const std::size_t count = std::min(_sends.size(), _served.size() - first);
        for (std::size_t index = 0; index < count; ++index) {
            Send& send = _sends[index];
            send.connection = _served[first + index];
            std::size_t pieces = 0;
            const ChannelSocket::Flush offered = send.connection->socket->offer(send.vector, pieces);
            if (offered != ChannelSocket::Flush::MORE) {
                flushed(*std::exchange(send.connection, nullptr), offered);
                continue;
            }
            send.message = {.msg_iov = send.vector.data(), .msg_iovlen = pieces};
            _ring->add(send.connection->socket->descriptor(), send.message, index);
        }
        _done.clear();
        const bool taken = _ring->submit(_done);
        for (const SendRing::Done& done : _done) {
            Connection& connection = *std::exchange(_sends[done.tag].connection, nullptr);
            if (const ChannelSocket::Flush flush = connection.socket->sent(done.result);
                flush == ChannelSocket::Flush::MORE)
                _again.push_back(&connection);
            else
                flushed(connection, flush);
        }
        if (!taken) {
            for (Send& send : std::span(_sends).first(count))
                if (send.connection)
                    _again.push_back(std::exchange(send.connection, nullptr));
            _again.insert(_again.end(), _served.begin() + static_cast<std::ptrdiff_t>(first + count), _served.end());
            _ring.reset();
            break;
        }
    }
    _served.swap(_again);
    _again.clear();
}

void ChannelLoop::flushed(Connection& connection, ChannelSocket::Flush flush) {
    connection.served = false;
    if (flush == ChannelSocket::Flush::LOST || (flush == ChannelSocket::Flush::DONE && connection.socket->closing()))
        return forget(connection.socket->descriptor());
    watch(connection);
}

// A client that has merely hung up still has the messages that it sent before handled; the session closes the
// socket after the last of them.
void ChannelLoop::end(Connection& connection, Ending ending) {
    connection.ending = true;
    if (ending == Ending::CANCEL)
        connection.socket->close();
    connection.link->end();
}

void ChannelLoop::forget(int descriptor) {
    const auto found = _connections.find(descriptor);
    if (found == _connections.end())
        return;
    Connection& connection = found->second;
    if (!connection.ending)
        end(connection, Ending::CANCEL);
    ::epoll_ctl(_epoll, EPOLL_CTL_DEL, descriptor, nullptr);
    if (const auto share = _perAddress.find(connection.holder); share != _perAddress.end()) {
        share->second.heldBytes -= connection.heldBytes;
        if (--share->second.connections == 0)
            _perAddress.erase(share);
    }
    _lingering.erase(descriptor);
    connection.socket->release();
    _connections.erase(found);
}

void ChannelLoop::watch(Connection& connection) {
    const int descriptor = connection.socket->descriptor();
    const bool waitsForRoom = connection.socket->hasOutput();
    const std::uint32_t events = (connection.ending || !connection.link->reading() ? 0u : std::uint32_t{EPOLLIN}) |
                                 (waitsForRoom ? std::uint32_t{EPOLLOUT} : 0u);
    if (connection.ending || waitsForRoom)
        _lingering.insert(descriptor);
    else
        _lingering.erase(descriptor);
    if (events == connection.events)
        return;
    // A connection that waits for nothing is left out of epoll, which would otherwise report its hang-up over and over.
    epoll_event event{.events = events, .data = {.fd = descriptor}};
    if (events == 0)
        ::epoll_ctl(_epoll, EPOLL_CTL_DEL, descriptor, nullptr);
    else
        ::epoll_ctl(_epoll, connection.events == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, descriptor, &event);
    connection.events = events;
}

void ChannelLoop::sweep() {
    const Clock::time_point now = Clock::now();
    if (_acceptAgain != Clock::time_point{} && now >= _acceptAgain) {
        _acceptAgain = {};
        epoll_event event{.events = EPOLLIN, .data = {.fd = _listener}};
        ::epoll_ctl(_epoll, EPOLL_CTL_ADD, _listener, &event);
    }
    sweepStrangers(now);
    sweepLingering(now);
}

// The strangers are kept in the order they came, which is that of their deadlines.
void ChannelLoop::sweepStrangers(Clock::time_point now) {
    for (; _firstStranger < _strangers.size() && _strangers[_firstStranger].first <= now; ++_firstStranger) {
        const std::shared_ptr<ChannelSocket> socket = _strangers[_firstStranger].second.lock();
        if (!socket)
            continue;
        if (const auto found = _connections.find(socket->descriptor());
            found != _connections.end() && found->second.socket == socket && !found->second.link->authenticated())
            forget(found->first);
    }
    if (_firstStranger > _strangers.size() / 2) {
        _strangers.erase(_strangers.begin(), _strangers.begin() + static_cast<std::ptrdiff_t>(_firstStranger));
        _firstStranger = 0;
    }
}

void ChannelLoop::sweepLingering(Clock::time_point now) {
    std::vector<int> overdue;
    for (const int descriptor : _lingering) {
        const Connection& connection = _connections.at(descriptor);
        const bool drainIsOver = connection.drainUntil != Clock::time_point{} && now >= connection.drainUntil;
        const bool stalled = connection.socket->hasOutput() && now - connection.socket->lastProgress() >= STALL_TIME;
        if (drainIsOver || stalled)
            overdue.push_back(descriptor);
    }
    for (const int descriptor : overdue)
        forget(descriptor);
}

void ChannelLoop::endAll() {
    std::vector<int> descriptors;
    for (const auto& entry : _connections)
        descriptors.push_back(entry.first);
    for (const int descriptor : descriptors)
        forget(descriptor);
}

} // namespace qb::service
