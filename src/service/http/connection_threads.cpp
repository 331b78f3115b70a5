#include "service/http/connection_threads.h"

#include "base/text.h"
#include "service/system/descriptor.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <filesystem>
#include <netinet/tcp.h>
#include <sys/ioctl.h>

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

/// The connections to that port, by their far end, each through a descriptor of our own: the library's threads may
/// close a number at any moment and another part of the service may get it again, but ours stays that socket.
std::map<std::string, Descriptor> connectionsTo(int port) {
    std::map<std::string, Descriptor> connections;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        Descriptor socket(::fcntl(toInt(parseInt(entry.path().filename().native())), F_DUPFD_CLOEXEC, 0));
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (socket && ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
            portOf(local) == port && ::getpeername(socket.get(), reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0)
            connections.emplace(peerOf(peer), std::move(socket));
    }
    return connections;
}

// A connection is about to ask again when bytes have come since its last answer, although the library's thread may
// have read them already (as TLS does, record by record) and not yet reached the request's routes; or when some still
// wait to be read.
bool heardSince(const Descriptor& socket, std::chrono::milliseconds idleFor) {
    int waiting = 0;
    if (::ioctl(socket.get(), FIONREAD, &waiting) != 0 || waiting > 0)
        return true;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(socket.get(), IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return true;
    return std::chrono::milliseconds(info.tcpi_last_data_recv) <= idleFor;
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
    const auto peer = _peerOfThread.find(std::this_thread::get_id());
    if (peer == _peerOfThread.end())
        return;
    _idleSince.erase(peer->second);
    _hungUp.erase(peer->second);
    _peerOfThread.erase(peer);
}

void ConnectionThreads::asked(const httplib::Request& request) {
    const std::lock_guard lock(_lock);
    const std::string peer = peerOf(request);
    _peerOfThread[std::this_thread::get_id()] = peer;
    _idleSince.erase(peer);
}

// The library answers a request that it cannot read without asking the routes first.
void ConnectionThreads::answered(const httplib::Request& request) {
    const std::lock_guard lock(_lock);
    const std::string peer = peerOf(request);
    _peerOfThread[std::this_thread::get_id()] = peer;
    if (_hungUp.contains(peer))
        return;
    _idleSince[peer] = Clock::now();
    makeRoom();
}

// A connection that has been heard from since its last answer is about to ask again, and keeps its thread.
void ConnectionThreads::makeRoom() {
    const std::size_t busy = _threads + _hungUp.size();
    if (_open <= busy || _idleSince.empty())
        return;
    std::size_t wanted = _open - busy;
    std::vector<std::pair<Clock::time_point, std::string>> idle;
    for (const auto& [peer, since] : _idleSince)
        idle.emplace_back(since, peer);
    std::ranges::sort(idle);
    std::map<std::string, Descriptor> connections = connectionsTo(_port);
    const Clock::time_point now = Clock::now();
    for (const auto& [since, peer] : idle) {
        if (wanted == 0)
            return;
        const auto connection = connections.find(peer);
        if (connection == connections.end() ||
            heardSince(connection->second, std::chrono::duration_cast<std::chrono::milliseconds>(now - since)))
            continue;
        ::shutdown(connection->second.get(), SHUT_RDWR);
        _idleSince.erase(peer);
        _hungUp.insert(peer);
        --wanted;
    }
}

} // namespace qb::service
