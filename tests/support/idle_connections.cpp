#include "support/idle_connections.h"

#include "base/text.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qb::test {
namespace {

constexpr int HANDSHAKE_LIMIT_MS = 5000;
constexpr int POLL_STEP_MS = 50;

sockaddr_in addressOf(const std::string& ip, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, ip.c_str(), &address.sin_addr);
    return address;
}

int connectedSocket(const std::string& source, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local = addressOf(source, 0);
    const sockaddr_in remote = addressOf("127.0.0.1", port);
    if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
        if (socket >= 0)
            ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace

/// The handshaken connections keep their TLS state, so that none of them says goodbye before it is closed.
struct IdleConnections::Tls {
    Tls() : context(SSL_CTX_new(TLS_client_method())) {}
    ~Tls() {
        for (SSL* connection : connections)
            SSL_free(connection);
        SSL_CTX_free(context);
    }

    /// Shakes hands on all of them at once, and keeps those that are done within the limit; closes the others.
    std::vector<int> handshake(const std::vector<int>& sockets) {
        std::vector<SSL*> pending;
        for (const int socket : sockets) {
            ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
            pending.push_back(SSL_new(context));
            SSL_set_fd(pending.back(), socket);
        }
        std::vector<int> done;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(HANDSHAKE_LIMIT_MS);
        while (!pending.empty() && std::chrono::steady_clock::now() < deadline) {
            std::vector<pollfd> waits;
            std::vector<SSL*> waiting;
            for (SSL* connection : pending) {
                const int result = SSL_connect(connection);
                const int error = SSL_get_error(connection, result);
                if (result == 1) {
                    connections.push_back(connection);
                    done.push_back(SSL_get_fd(connection));
                } else if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
                    waiting.push_back(connection);
                    waits.push_back({SSL_get_fd(connection),
                                     static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0});
                } else {
                    ::close(SSL_get_fd(connection));
                    SSL_free(connection);
                }
            }
            pending = std::move(waiting);
            if (!waits.empty())
                ::poll(waits.data(), waits.size(), POLL_STEP_MS);
        }
        for (SSL* connection : pending) {
            ::close(SSL_get_fd(connection));
            SSL_free(connection);
        }
        return done;
    }

    SSL_CTX* context;
    std::vector<SSL*> connections;
};

IdleConnections::IdleConnections(int eachAddress) : _tls(std::make_unique<Tls>()), _eachAddress(eachAddress) {}

IdleConnections::~IdleConnections() {
    _tls.reset();
    for (const int socket : _sockets)
        ::close(socket);
}

std::string IdleConnections::nextSource() {
    const int address = 2 + _fromAddress++ / _eachAddress;
    if (address > 254)
        throw std::runtime_error("The crowd has run out of loopback addresses");
    return concat("127.0.0.", address);
}

int IdleConnections::open(int port, int count, bool handshake, const std::string& said) {
    std::vector<int> connected;
    for (int connection = 0; connection < count; ++connection)
        if (const int socket = connectedSocket(nextSource(), port); socket >= 0)
            connected.push_back(socket);
    if (handshake)
        connected = _tls->handshake(connected);
    if (!said.empty())
        std::erase_if(connected, [&](int socket) { return !say(socket, said); });
    _sockets.insert(_sockets.end(), connected.begin(), connected.end());
    return static_cast<int>(connected.size());
}

bool IdleConnections::say(int socket, const std::string& text) {
    const auto secure = std::ranges::find(_tls->connections, socket, SSL_get_fd);
    const bool whole = secure != _tls->connections.end()
                           ? SSL_write(*secure, text.data(), static_cast<int>(text.size())) == int(text.size())
                           : ::send(socket, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    if (!whole)
        ::close(socket);
    return whole;
}

bool IdleConnections::isClosed(int socket) {
    pollfd state{socket, POLLRDHUP, 0};
    return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

int IdleConnections::closedByPeer() const {
    return static_cast<int>(std::ranges::count_if(_sockets, isClosed));
}

void IdleConnections::replaceClosed(int port) {
    for (int& socket : _sockets) {
        if (!isClosed(socket))
            continue;
        sockaddr_in source{};
        socklen_t size = sizeof source;
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&source), &size);
        char address[INET_ADDRSTRLEN] = "";
        ::inet_ntop(AF_INET, &source.sin_addr, address, sizeof address);
        ::close(socket);
        socket = connectedSocket(address, port);
    }
    std::erase(_sockets, -1);
}

void raiseDescriptorLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace qb::test
