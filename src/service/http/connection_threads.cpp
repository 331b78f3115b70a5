#include "service/http/connection_threads.h"

#include "base/text.h"
#include "service/system/descriptor.h"
#include "service/system/tcp_counts.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/ioctl.h>
#include <utility>

namespace qb::service {
namespace {

/// Tells the threads' sharer of each connection that it begins to wait for a thread and that it has ended.
class SharedPool : public httplib::TaskQueue {
public:
    SharedPool(std::size_t threads, std::function<void()> onQueued, std::function<void()> onEnded)
        : _pool(threads), _onQueued(std::move(onQueued)), _onEnded(std::move(onEnded)) {}

    void enqueue(std::function<void()> connection) override {
        _onQueued();
        _pool.enqueue([this, connection = std::move(connection)] {
            connection();
            _onEnded();
        });
    }

    void shutdown() override { _pool.shutdown(); }

private:
    httplib::ThreadPool _pool;
    std::function<void()> _onQueued;
    std::function<void()> _onEnded;
};

std::string peerOf(const httplib::Request& request) {
    return concat(request.remote_addr, ":", request.remote_port);
}

/// The address and port of the far end, as the library gives them.
std::string peerOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& inet = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &inet.sin_addr, text, sizeof text);
        return concat(text, ":", ntohs(inet.sin_port));
    }
    const auto& inet6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &inet6.sin6_addr, text, sizeof text);
    return concat(text, ":", ntohs(inet6.sin6_port));
}

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

/// Each connection to that port, with the library's number for it, its far end and a descriptor of our own: the
/// library's threads may close a number at any moment and another part of the service may get it again, but ours stays
/// that socket.
template <typename Found> void eachConnectionTo(int port, const Found& found) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int number = toInt(parseInt(entry.path().filename().native()));
        Descriptor socket(::fcntl(number, F_DUPFD_CLOEXEC, 0));
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (socket && ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
            portOf(local) == port && ::getpeername(socket.get(), reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0)
            found(number, peerOf(peer), std::move(socket));
    }
}

std::map<std::string, Descriptor> connectionsTo(int port) {
    std::map<std::string, Descriptor> connections;
    eachConnectionTo(port, [&](int, std::string peer, Descriptor socket) {
        connections.emplace(std::move(peer), std::move(socket));
    });
    return connections;
}

// A connection is about to ask again when bytes have come since its last answer began, although the library's thread
// may have read them already (as TLS does, record by record) and not yet reached the request's routes; or when some
// still wait to be read. The kernel counts the bytes exactly; its time of the last ones is kept in ticks of some
// milliseconds, too coarse to tell bytes that came just before an answer from bytes that came just after it.
bool heardSince(const Descriptor& socket, std::optional<std::uint64_t> received) {
    int waiting = 0;
    if (!received || ::ioctl(socket.get(), FIONREAD, &waiting) != 0 || waiting > 0)
        return true;
    return bytesReceived(socket.get()) != received;
}

} // namespace

ConnectionThreads::ConnectionThreads(std::size_t threads) : _threads(threads) {}

httplib::TaskQueue* ConnectionThreads::newPool() {
    return new SharedPool(
        _threads, [this] { queued(); }, [this] { ended(); });
}

void ConnectionThreads::queued() {
    const std::lock_guard lock(_lock);
    ++_open;
    makeRoom();
}

// A thread serves one connection at a time, so the connection that ends is the one whose requests it read.
void ConnectionThreads::ended() {
    const std::lock_guard lock(_lock);
    --_open;
    const auto served = _served.find(std::this_thread::get_id());
    if (served == _served.end())
        return;
    _idle.erase(served->second.peer);
    _hungUp.erase(served->second.peer);
    _served.erase(served);
}

ConnectionThreads::Served& ConnectionThreads::serving(const std::string& peer) {
    Served& served = _served[std::this_thread::get_id()];
    if (served.peer != peer)
        served = Served{peer};
    return served;
}

int ConnectionThreads::socketServed(const std::string& peer) {
    {
        const std::lock_guard lock(_lock);
        if (const int socket = serving(peer).socket; socket >= 0)
            return socket;
    }
    int socket = -1;
    eachConnectionTo(_port, [&](int number, const std::string& far, Descriptor) {
        if (far == peer)
            socket = number;
    });
    const std::lock_guard lock(_lock);
    serving(peer).socket = socket;
    return socket;
}

void ConnectionThreads::asked(const httplib::Request& request) {
    const std::lock_guard lock(_lock);
    const std::string peer = peerOf(request);
    serving(peer);
    _idle.erase(peer);
}

// The client sends its next request only once it has this answer, so any bytes that come after now are that request.
void ConnectionThreads::answering(const httplib::Request& request) {
    const std::string peer = peerOf(request);
    const int socket = socketServed(peer);
    const std::optional<std::uint64_t> received = socket >= 0 ? bytesReceived(socket) : std::nullopt;
    const std::lock_guard lock(_lock);
    serving(peer).received = received;
}

// The library answers a request that it cannot read without asking the routes first.
void ConnectionThreads::answered(const httplib::Request& request) {
    const std::lock_guard lock(_lock);
    const std::string peer = peerOf(request);
    Served& served = serving(peer);
    if (_hungUp.contains(peer))
        return;
    _idle[peer] = {Clock::now(), std::exchange(served.received, std::nullopt)};
    makeRoom();
}

// A connection that has been heard from since its last answer is about to ask again, and keeps its thread.
void ConnectionThreads::makeRoom() {
    const std::size_t busy = _threads + _hungUp.size();
    if (_open <= busy || _idle.empty())
        return;
    std::size_t wanted = _open - busy;
    std::vector<std::pair<Clock::time_point, std::string>> idle;
    for (const auto& [peer, connection] : _idle)
        idle.emplace_back(connection.since, peer);
    std::ranges::sort(idle);
    std::map<std::string, Descriptor> connections = connectionsTo(_port);
    for (const auto& [since, peer] : idle) {
        if (wanted == 0)
            return;
        const auto connection = connections.find(peer);
        if (connection == connections.end() || heardSince(connection->second, _idle.at(peer).received))
            continue;
        ::shutdown(connection->second.get(), SHUT_RDWR);
        _idle.erase(peer);
        _hungUp.insert(peer);
        --wanted;
    }
}

} // namespace qb::service
