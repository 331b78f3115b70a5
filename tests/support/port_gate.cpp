#include "support/port_gate.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>

#include <list>

namespace qb::test {

using service::Descriptor;

namespace {

constexpr int LOOK_EVERY_MS = 20;

/// `attach` is `bind` or `connect`. Empty when that fails.
Descriptor loopbackSocket(int port, int (*attach)(int, const sockaddr*, socklen_t)) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int on = 1;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    if (attach(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return Descriptor();
    return socket;
}

void copy(const Descriptor& from, const Descriptor& to, const std::atomic<bool>& held) {
    char bytes[65536];
    ssize_t count = 0;
    while ((count = ::read(from.get(), bytes, sizeof bytes)) > 0) {
        while (held)
            std::this_thread::sleep_for(std::chrono::milliseconds(LOOK_EVERY_MS));
        if (::send(to.get(), bytes, static_cast<std::size_t>(count), MSG_NOSIGNAL) != count)
            break;
    }
    ::shutdown(to.get(), SHUT_RDWR);
}

struct Link {
    Descriptor client;
    Descriptor server;
    const std::atomic<bool>& held;
    std::jthread up{[this] { copy(client, server, held); }};
    std::jthread down{[this] { copy(server, client, held); }};

    Link(Descriptor accepted, Descriptor opened, const std::atomic<bool>& held)
        : client(std::move(accepted)), server(std::move(opened)), held(held) {}
    ~Link() {
        ::shutdown(client.get(), SHUT_RDWR);
        ::shutdown(server.get(), SHUT_RDWR);
    }
};

} // namespace

PortGate::PortGate(int targetPort) : _targetPort(targetPort), _reservation(loopbackSocket(0, ::bind)) {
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
    _listener = loopbackSocket(_port, ::bind);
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
            links.emplace_back(std::move(client), loopbackSocket(_targetPort, ::connect), _held);
    }
}

} // namespace qb::test
