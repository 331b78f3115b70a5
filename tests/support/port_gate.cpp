#include "support/port_gate.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>

#include <algorithm>
#include <list>
#include <stdexcept>
#include <string>

namespace qb::test {

using service::Descriptor;

namespace {

constexpr int LOOK_EVERY_MS = 20;
constexpr const char* SERVICE_ADDRESS = "127.0.0.1";
/// A throttled line passes a piece at a time, this many a second, so that the bytes come as a steady trickle.
constexpr int PIECES_A_SECOND = 20;

/// `attach` is `bind` or `connect`. Empty when that fails.
Descriptor loopbackSocket(const char* host, int port, int (*attach)(int, const sockaddr*, socklen_t)) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int on = 1;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {}};
    if (::inet_pton(AF_INET, host, &address.sin_addr) != 1)
        throw std::invalid_argument(std::string(host) + " is no address");
    if (attach(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return Descriptor();
    return socket;
}

/// What the gate's settings make of one link's bytes.
struct Pace {
    const std::atomic<bool>& held;
    const std::atomic<int>& bytesPerSecond;

    std::size_t pieceSize(std::size_t most) const {
        const int rate = bytesPerSecond;
        return rate > 0 ? std::clamp<std::size_t>(static_cast<std::size_t>(rate / PIECES_A_SECOND), 1, most) : most;
    }

    void waitWhileHeld() const {
        while (held)
            std::this_thread::sleep_for(std::chrono::milliseconds(LOOK_EVERY_MS));
    }

    void waitAfter(ssize_t count) const {
        if (const int rate = bytesPerSecond; rate > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(count * 1'000'000 / rate));
    }
};

void copy(const Descriptor& from, const Descriptor& to, const Pace& pace) {
    char bytes[65536];
    ssize_t count = 0;
    while ((count = ::read(from.get(), bytes, pace.pieceSize(sizeof bytes))) > 0) {
        pace.waitWhileHeld();
        if (::send(to.get(), bytes, static_cast<std::size_t>(count), MSG_NOSIGNAL) != count)
            break;
        pace.waitAfter(count);
    }
    ::shutdown(to.get(), SHUT_RDWR);
}

struct Link {
    Descriptor client;
    Descriptor server;
    Pace pace;
    std::jthread up{[this] { copy(client, server, pace); }};
    std::jthread down{[this] { copy(server, client, pace); }};

    Link(Descriptor accepted, Descriptor opened, Pace pace)
        : client(std::move(accepted)), server(std::move(opened)), pace(pace) {}
    ~Link() {
        ::shutdown(client.get(), SHUT_RDWR);
        ::shutdown(server.get(), SHUT_RDWR);
    }
};

} // namespace

PortGate::PortGate(int targetPort) : PortGate(targetPort, Entrance{}) {}

PortGate::PortGate(int targetPort, Entrance entrance)
    : _targetPort(targetPort), _address(entrance.address),
      _reservation(loopbackSocket(entrance.address, entrance.port, ::bind)) {
    if (!_reservation)
        throw std::runtime_error(std::string("The gate cannot have ") + entrance.address);
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(_reservation.get(), reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
    open();
}

void PortGate::close() {
    // Unlike closing, this also reaches the copy that a child process holds until it starts its program.
    ::shutdown(_listener.get(), SHUT_RDWR);
    _forwarder = {};
    _listener = Descriptor();
}

void PortGate::open() {
    close();
    _listener = loopbackSocket(_address, _port, ::bind);
    if (::listen(_listener.get(), SOMAXCONN) != 0)
        throw std::runtime_error("The gate cannot listen");
    _forwarder = std::jthread([this](const std::stop_token& stop) { forward(stop); });
}

void PortGate::forward(const std::stop_token& stop) const {
    std::list<Link> links;
    while (!stop.stop_requested()) {
        pollfd waiting{_listener.get(), POLLIN, 0};
        if (::poll(&waiting, 1, LOOK_EVERY_MS) <= 0)
            continue;
        if (Descriptor client{::accept4(_listener.get(), nullptr, nullptr, SOCK_CLOEXEC)})
            links.emplace_back(std::move(client), loopbackSocket(SERVICE_ADDRESS, _targetPort, ::connect),
                               Pace{_held, _bytesPerSecond});
    }
}

} // namespace qb::test
