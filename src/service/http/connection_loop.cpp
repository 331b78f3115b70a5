#include "service/http/connection_loop.h"

#include "service/http/connection_stream.h"
#include "service/http/request_start.h"
#include "service/net/address_holder.h"
#include "service/net/tls_context.h"
#include "service/system/log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace qb::service {
namespace {

using namespace std::chrono_literals;

/// From the connection's start, or from the first byte of a later request, to the end of its head, and of its body
/// when the loop holds that.
constexpr auto HEAD_TIME_LIMIT = 10s;
/// Longer than the clients' connection check, so that they keep one connection; as the answers' Keep-Alive says.
constexpr auto KEEP_ALIVE_TIME = 20s;
/// A reader who has paused a video reads on when he plays it again.
constexpr auto WRITE_SILENCE_LIMIT = 30min;
/// A sender of a body, or a reader of an answer that a worker writes, who stays silent that long loses the connection.
constexpr int WORKER_SILENCE_MS = 60 * 1000;
/// How long, and how much, a closing connection reads and drops of what its peer still sends.
constexpr auto LINGER_TIME = 2s;
constexpr std::size_t LINGER_BYTES = 16 << 20;
constexpr std::size_t LARGEST_HEAD = 64 * 1024;
/// A body up to this size is read whole before a worker is given the request: most remote calls are much smaller.
constexpr std::size_t LARGEST_HELD_BODY = 64 * 1024;
constexpr std::size_t READ_PIECE = 16 * 1024;
constexpr std::size_t BODY_PIECE = 128 * 1024;
constexpr int EVENTS_AT_ONCE = 256;
constexpr auto SWEEP_INTERVAL = 500ms;

// A full handshake is a key exchange and a signature, about a millisecond of CPU: one thread for each core.
std::size_t handshakeThreads() {
    return std::max(2u, std::thread::hardware_concurrency());
}

std::pair<std::string, int> addressOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        return {text, ntohs(v6.sin6_port)};
    }
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    return {text, ntohs(v4.sin_port)};
}

unsigned eventsFor(Transport::Want want) {
    return (want == Transport::Want::Write ? EPOLLOUT : EPOLLIN) | EPOLLONESHOT;
}

} // namespace

ConnectionLoop::ConnectionLoop(int listening, HttpRoutes& routes, TlsContext* tls, ConnectionLimits limits)
    : _listening(listening), _routes(routes), _tls(tls), _limits(limits), _epoll(::epoll_create1(EPOLL_CLOEXEC)),
      _wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), _resting(::epoll_create1(EPOLL_CLOEXEC)),
      _handed(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC | EFD_SEMAPHORE)),
      _bodyReaders(std::make_unique<WorkerPool>(limits.bodyReaders)),
      _handshakes(tls ? std::make_unique<WorkerPool>(handshakeThreads()) : nullptr) {
    if (_epoll < 0 || _wake < 0 || _resting < 0 || _handed < 0)
        throw std::runtime_error("Cannot watch connections");
    for (const int source : {_listening, _wake}) {
        epoll_event event{EPOLLIN, {.fd = source}};
        ::epoll_ctl(_epoll, EPOLL_CTL_ADD, source, &event);
    }
    // Level-triggered: while requests wait, each worker that the epoll wakes takes one, and it wakes the next.
    epoll_event handed{EPOLLIN, {.ptr = nullptr}};
    ::epoll_ctl(_resting, EPOLL_CTL_ADD, _handed, &handed);
    for (std::size_t worker = 0; worker < limits.workers; ++worker)
        _workers.emplace_back([this] { work(); });
}

ConnectionLoop::~ConnectionLoop() {
    _stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = ::write(_wake, &one, sizeof one);
    if (_thread.joinable())
        _thread.join();
    // Requests under way fail at their next read or write, and their workers end.
    for (const auto& [socket, connection] : _connections)
        connection->transport->hangUp();
    // Answers that wait go unanswered, as their connections close: each source may have its free checks of passwords
    // waiting, and hashing them all first made a stop take as long as they did.
    {
        const std::lock_guard lock(_steps->lock);
        _steps->loop = nullptr;
    }
    // Readable from now on, it wakes every worker in turn, once it is back from what it was doing.
    [[maybe_unused]] const ssize_t told = ::write(_handed, &one, sizeof one);
    for (std::thread& worker : _workers)
        worker.join();
    _bodyReaders.reset();
    _handshakes.reset();
    ::close(_handed);
    ::close(_resting);
    ::close(_wake);
    ::close(_epoll);
}

void ConnectionLoop::start() {
    _thread = std::thread([this] { run(); });
}

void ConnectionLoop::run() {
    epoll_event events[EVENTS_AT_ONCE];
    _nextSweep = Clock::now() + SWEEP_INTERVAL;
    while (!_stopping) {
        // Rounded up, since a wait cut down to the whole millisecond below would poll without waiting through the
        // last one before each sweep.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(_nextSweep - Clock::now());
        const int ready = ::epoll_wait(_epoll, events, EVENTS_AT_ONCE, std::max<int>(0, int(wait.count())));
        for (int event = 0; event < ready; ++event) {
            const int source = events[event].data.fd;
            if (source == _listening)
                acceptAll();
            else if (source == _wake)
                takeReturned();
            else if (const auto found = _connections.find(source); found != _connections.end())
                onReady(*found->second);
        }
        if (Clock::now() >= _nextSweep)
            sweep();
    }
}

void ConnectionLoop::acceptAll() {
    for (;;) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        const int socket =
            ::accept4(_listening, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket >= 0) {
            auto [peer, port] = addressOf(address);
            admit(socket, std::move(peer), port, holderOf(address));
            continue;
        }
        // Out of descriptors: the waiting connections stay in the backlog until the next sweep.
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            epoll_event event{0, {.fd = _listening}};
            ::epoll_ctl(_epoll, EPOLL_CTL_MOD, _listening, &event);
            _acceptPaused = true;
        }
        if (errno != EINTR && errno != ECONNABORTED)
            return;
    }
}

void ConnectionLoop::admit(int socket, std::string peer, int peerPort, std::string holder) {
    std::size_t& open = _perAddress[holder];
    if (open >= _limits.perAddress) {
        ::close(socket);
        return;
    }
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SSL* tls = _tls ? _tls->newConnection() : nullptr;
    if (_tls && !tls) {
        ::close(socket);
        return;
    }
    ++open;
    auto connection = std::make_unique<Connection>(std::make_unique<Transport>(socket, tls), std::move(peer), peerPort);
    connection->holder = std::move(holder);
    connection->state = tls ? Connection::State::Handshaking : Connection::State::Waiting;
    connection->deadline = Clock::now() + HEAD_TIME_LIMIT;
    Connection& admitted = *connection;
    _connections.emplace(socket, std::move(connection));
    watch(admitted, Transport::Want::Read);
}

void ConnectionLoop::onReady(Connection& connection) {
    switch (connection.state) {
    case Connection::State::Handshaking:
        return shakeHands(connection);
    case Connection::State::Waiting:
        return readRequest(connection);
    case Connection::State::Writing:
        return writeAnswer(connection);
    case Connection::State::Lingering:
        return drain(connection);
    case Connection::State::Working:
    case Connection::State::Resting:
        return;
    }
}

// On the loop, a crowd signing in at once had every request of the port wait behind its handshakes, one core's worth
// at a time. The loop only waits for the socket to be ready; the handshake's work is done beside it.
void ConnectionLoop::shakeHands(Connection& connection) {
    connection.state = Connection::State::Working;
    _handshakes->run([this, &connection] {
        connection.shaken = connection.transport->handshake();
        giveBack(connection);
    });
}

void ConnectionLoop::shookHands(Connection& connection, Transport::Want want) {
    connection.state = Connection::State::Handshaking;
    if (want == Transport::Want::Closed)
        return close(connection);
    if (want != Transport::Want::Nothing)
        return watch(connection, want);
    connection.state = Connection::State::Waiting;
    readRequest(connection);
}

Reading ConnectionLoop::readSome(Connection& connection) {
    char piece[READ_PIECE];
    for (;;) {
        if (const std::optional<RequestStart> start = requestStart(connection.unread(), LARGEST_HELD_BODY)) {
            if (start->streamsBody)
                return {Reading::Kind::Streams};
            if (connection.unread().size() >= start->held) {
                connection.held = start->held;
                return {Reading::Kind::Held};
            }
        } else if (connection.unread().size() > LARGEST_HEAD) {
            return {Reading::Kind::Closed};
        }
        const Transport::Moved moved = connection.transport->read(piece, sizeof piece);
        if (moved.want == Transport::Want::Closed)
            return {Reading::Kind::Closed};
        if (moved.want != Transport::Want::Nothing)
            return {Reading::Kind::Waits, moved.want};
        connection.in.append(piece, moved.bytes);
        // A kept-alive connection has its whole idle time for the next request, and then only a short time for its
        // head.
        if (!std::exchange(connection.headBegun, true))
            connection.deadline = Clock::now() + HEAD_TIME_LIMIT;
    }
}

void ConnectionLoop::readRequest(Connection& connection) {
    carryOn(connection, readSome(connection));
}

void ConnectionLoop::carryOn(Connection& connection, Reading reading) {
    switch (reading.kind) {
    case Reading::Kind::Held:
        return dispatch(connection);
    case Reading::Kind::Streams:
        return streamBody(connection);
    case Reading::Kind::Waits:
        return watch(connection, reading.want);
    case Reading::Kind::Closed:
        return close(connection);
    }
}

void ConnectionLoop::dispatch(Connection& connection) {
    connection.state = Connection::State::Working;
    {
        const std::lock_guard lock(_handedLock);
        _handedRequests.push_back({&connection, {}});
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t told = ::write(_handed, &one, sizeof one);
}

// Leader and followers, with the epoll choosing the leader: every idle worker waits on the same epoll, which wakes
// one of them for each event, the one that began to wait last, and the connection that it reports is that worker's
// alone until it is armed again. So the next request of a kept-alive connection wakes one thread, which reads it,
// serves it and sends its answer, where it woke the loop and then a worker.
void ConnectionLoop::work() {
    for (;;) {
        epoll_event event{};
        const int ready = ::epoll_wait(_resting, &event, 1, -1);
        if (_stopping)
            return;
        if (ready != 1)
            continue;
        if (event.data.ptr) {
            wake(*static_cast<Connection*>(event.data.ptr));
            continue;
        }
        std::uint64_t one = 0;
        if (::read(_handed, &one, sizeof one) != sizeof one)
            continue;
        Handed handed{};
        {
            const std::lock_guard lock(_handedLock);
            if (_handedRequests.empty())
                continue;
            handed = std::move(_handedRequests.front());
            _handedRequests.pop_front();
        }
        if (handed.resumed)
            resume(*handed.connection, handed.resumed);
        else
            serve(*handed.connection);
    }
}

void ConnectionLoop::wake(Connection& connection) {
    connection.state = Connection::State::Working;
    const Reading reading = readSome(connection);
    if (reading.kind == Reading::Kind::Held)
        return serve(connection);
    // A client may send a request's head and body in separate records: their rest wakes a worker again, within the
    // head's time limit, where handing it to the loop would wake the loop and then a worker for it.
    if (reading.kind == Reading::Kind::Waits && reading.want == Transport::Want::Read)
        return awaitRequest(connection);
    // A body to stream, an end, a socket that has to be writable first: the loop carries on with it as with any other.
    connection.readBeside = reading;
    giveBack(connection);
}

void ConnectionLoop::streamBody(Connection& connection) {
    connection.streaming = true;
    std::size_t& reading = _streaming[connection.holder];
    if (reading < _limits.bodyReadersPerAddress) {
        ++reading;
        connection.state = Connection::State::Working;
        return _bodyReaders->run([this, &connection] { serve(connection); });
    }
    // It waits outside the sweep's deadlines, as one being served does; the holder's share of connections bounds
    // how many wait.
    connection.state = Connection::State::Working;
    _waitingToStream[connection.holder].push_back(&connection);
}

void ConnectionLoop::streamed(const std::string& holder) {
    const auto waiting = _waitingToStream.find(holder);
    if (waiting != _waitingToStream.end()) {
        Connection* next = waiting->second.front();
        waiting->second.pop_front();
        if (waiting->second.empty())
            _waitingToStream.erase(waiting);
        return _bodyReaders->run([this, next] { serve(*next); });
    }
    if (const auto reading = _streaming.find(holder); reading != _streaming.end() && --reading->second == 0)
        _streaming.erase(reading);
}

void ConnectionLoop::serve(Connection& connection) {
    std::optional<HttpRoutes::Answered> whole;
    if (!connection.streaming)
        whole = _routes.serveWhole(connection.unread().substr(0, connection.held), connection.peer, connection.out);
    if (whole) {
        connection.taken += connection.held;
        connection.answered = std::move(*whole);
        if (connection.answered.waiting)
            return awaitAnswer(connection);
    } else {
        ConnectionStream stream(connection, WORKER_SILENCE_MS);
        connection.answered = _routes.serve(stream);
    }
    answered(connection);
}

void ConnectionLoop::answered(Connection& connection) {
    if (!connection.streaming && sendAll(connection) && nothingMoreToRead(connection))
        return rest(connection);
    giveBack(connection);
}

// A password check waits for one of the few threads that hash: on the request worker, checks sent together from a
// few sources took every worker, and every other call waited behind them. The connection stays Working, which the
// sweep passes over, and no epoll watches it, so that only the step that comes touches it.
void ConnectionLoop::awaitAnswer(Connection& connection) {
    // The step may come before this returns, on another worker, which then owns the connection.
    const auto waits = std::move(connection.answered.waiting->waits);
    waits([steps = _steps, &connection](HttpRoutes::WholeStep step) {
        const std::lock_guard lock(steps->lock);
        if (ConnectionLoop* const loop = steps->loop) {
            {
                const std::lock_guard handedLock(loop->_handedLock);
                loop->_handedRequests.push_back({&connection, std::move(step)});
            }
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t told = ::write(loop->_handed, &one, sizeof one);
        }
    });
}

void ConnectionLoop::resume(Connection& connection, const HttpRoutes::WholeStep& step) {
    const std::shared_ptr<HttpRoutes::WaitingAnswer> waiting = std::move(connection.answered.waiting);
    connection.answered = HttpRoutes::goOn(*waiting, step, connection.out);
    if (connection.answered.waiting)
        return awaitAnswer(connection);
    answered(connection);
}

bool ConnectionLoop::sendAll(Connection& connection) {
    while (connection.hasOutput()) {
        const Transport::Moved moved = connection.transport->write(connection.out.data() + connection.sent,
                                                                   connection.out.size() - connection.sent);
        if (moved.want != Transport::Want::Nothing)
            return false;
        connection.sent += moved.bytes;
    }
    connection.clearOutput();
    return true;
}

bool ConnectionLoop::nothingMoreToRead(const Connection& connection) {
    return connection.answered.keepOpen && connection.answered.length == 0 && connection.unread().empty() &&
           !connection.transport->hasPending();
}

// A remote call's answer nearly always goes out whole at once, and its connection then waits for its client's next
// request: the worker sends it and has the workers' epoll watch for that request, so that one worker is woken when it
// comes, and serves it. Handing the answer back to be written cost the loop a second wake-up and every request two
// changes of the epoll set; handing the next request from the loop to a worker cost a wake-up of each.
void ConnectionLoop::rest(Connection& connection) {
    connection.answered = {};
    connection.compactInput();
    connection.headBegun = false;
    connection.deadline = Clock::now() + KEEP_ALIVE_TIME;
    awaitRequest(connection);
}

void ConnectionLoop::awaitRequest(Connection& connection) {
    connection.state = Connection::State::Resting;
    epoll_event event{EPOLLIN | EPOLLONESHOT, {.ptr = &connection}};
    const bool registered = std::exchange(connection.resting, true);
    ::epoll_ctl(_resting, registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, connection.transport->socket(), &event);
}

void ConnectionLoop::giveBack(Connection& connection) {
    {
        const std::lock_guard lock(_returnedLock);
        _returned.push_back(&connection);
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = ::write(_wake, &one, sizeof one);
}

void ConnectionLoop::takeReturned() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t drained = ::read(_wake, &count, sizeof count);
    std::vector<Connection*> returned;
    {
        const std::lock_guard lock(_returnedLock);
        returned.swap(_returned);
    }
    for (Connection* connection : returned) {
        if (const std::optional<Transport::Want> want = std::exchange(connection->shaken, std::nullopt)) {
            shookHands(*connection, *want);
            continue;
        }
        if (const std::optional<Reading> reading = std::exchange(connection->readBeside, std::nullopt)) {
            connection->state = Connection::State::Waiting;
            carryOn(*connection, *reading);
            continue;
        }
        if (std::exchange(connection->streaming, false))
            streamed(connection->holder);
        connection->state = Connection::State::Writing;
        connection->deadline = Clock::now() + WRITE_SILENCE_LIMIT;
        writeAnswer(*connection);
    }
}

void ConnectionLoop::writeAnswer(Connection& connection) {
    for (;;) {
        if (!connection.hasOutput()) {
            connection.clearOutput();
            if (connection.answered.length == 0)
                return awaitNextRequest(connection);
            if (!fillFromBody(connection))
                return close(connection);
            continue;
        }
        const Transport::Moved moved = connection.transport->write(connection.out.data() + connection.sent,
                                                                   connection.out.size() - connection.sent);
        if (moved.want == Transport::Want::Closed)
            return close(connection);
        if (moved.want != Transport::Want::Nothing)
            return watch(connection, moved.want);
        connection.sent += moved.bytes;
        connection.deadline = Clock::now() + WRITE_SILENCE_LIMIT;
    }
}

bool ConnectionLoop::fillFromBody(Connection& connection) {
    HttpRoutes::Answered& answered = connection.answered;
    httplib::DataSink sink;
    sink.write = [&connection](const char* data, std::size_t size) {
        connection.out.append(data, size);
        return true;
    };
    sink.is_writable = [] { return true; };
    sink.done = [] {};
    const std::size_t piece = std::min(answered.length, BODY_PIECE);
    if (!answered.rest(answered.offset, piece, sink) || connection.out.empty())
        return false;
    const std::size_t filled = std::min(connection.out.size(), answered.length);
    connection.out.resize(filled);
    answered.offset += filled;
    answered.length -= filled;
    return true;
}

void ConnectionLoop::awaitNextRequest(Connection& connection) {
    const bool keepOpen = connection.answered.keepOpen;
    connection.answered = {};
    if (!keepOpen)
        return linger(connection);
    connection.compactInput();
    connection.state = Connection::State::Waiting;
    connection.headBegun = !connection.in.empty();
    connection.deadline = Clock::now() + (connection.headBegun ? HEAD_TIME_LIMIT : KEEP_ALIVE_TIME);
    // A read that finds nothing is a system call for each request; the epoll tells when there is something.
    if (!connection.headBegun && !connection.transport->hasPending())
        return watch(connection, Transport::Want::Read);
    readRequest(connection);
}

// Closing a socket while its peer still sends makes the system reset the connection, and a reset may destroy the answer
// before the peer has read it: the client of a refused upload would see its connection broken rather than the reason.
// So the answer is followed by the end of sending, and what comes after it is read and dropped for a little while.
void ConnectionLoop::linger(Connection& connection) {
    connection.transport->endSending();
    connection.state = Connection::State::Lingering;
    connection.deadline = Clock::now() + LINGER_TIME;
    drain(connection);
}

void ConnectionLoop::drain(Connection& connection) {
    for (;;) {
        const Transport::Moved moved = connection.transport->discard();
        if (moved.want == Transport::Want::Closed || (connection.discarded += moved.bytes) > LINGER_BYTES)
            return close(connection);
        if (moved.want != Transport::Want::Nothing)
            return watch(connection, moved.want);
    }
}

// Each connection is reported once and then left out until it is armed again, so that a worker may arm it from its own
// thread: the loop, once it is told, is the only one that looks at it. One that has been reported needs no disarming
// when a worker takes it.
void ConnectionLoop::watch(Connection& connection, Transport::Want want) {
    const bool registered = std::exchange(connection.registered, true);
    epoll_event event{eventsFor(want), {.fd = connection.transport->socket()}};
    ::epoll_ctl(_epoll, registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, event.data.fd, &event);
}

void ConnectionLoop::close(Connection& connection) {
    if (connection.registered)
        ::epoll_ctl(_epoll, EPOLL_CTL_DEL, connection.transport->socket(), nullptr);
    if (const auto counted = _perAddress.find(connection.holder);
        counted != _perAddress.end() && --counted->second == 0)
        _perAddress.erase(counted);
    _connections.erase(connection.transport->socket());
}

void ConnectionLoop::sweep() {
    const auto now = Clock::now();
    _nextSweep = now + SWEEP_INTERVAL;
    std::vector<Connection*> late;
    for (const auto& [socket, connection] : _connections) {
        const Connection::State state = connection->state;
        if (state == Connection::State::Working || connection->deadline.load() >= now)
            continue;
        // A worker may be taking it this moment: ended, it wakes one that gives it back to be closed.
        if (state == Connection::State::Resting)
            connection->transport->hangUp();
        else
            late.push_back(connection.get());
    }
    for (Connection* connection : late)
        close(*connection);
    if (std::exchange(_acceptPaused, false)) {
        epoll_event event{EPOLLIN, {.fd = _listening}};
        ::epoll_ctl(_epoll, EPOLL_CTL_MOD, _listening, &event);
    }
}

} // namespace qb::service
