#include "service/channel/channel_server.h"

#include "base/lists.h"
#include "base/text.h"
#include "service/channel/channel_session.h"
#include "service/channel/channel_socket.h"
#include "service/channel/stream_relay.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qb::service {

namespace {

constexpr std::size_t MAX_CONNECTIONS = 1000;
constexpr std::chrono::milliseconds PAUSE_WITHOUT_DESCRIPTORS{100};

/// Where `accept` or `getsockname` writes an address.
struct Endpoint {
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;

    sockaddr* raw() { return reinterpret_cast<sockaddr*>(&storage); }

    std::string host() {
        char text[NI_MAXHOST] = "";
        ::getnameinfo(raw(), size, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
        return text;
    }

    int port() {
        char text[NI_MAXSERV] = "0";
        ::getnameinfo(raw(), size, nullptr, 0, text, sizeof text, NI_NUMERICSERV);
        return std::stoi(text);
    }
};

int openListener(const std::string& host, int port) {
    const auto failure = [&](std::string_view reason) {
        return std::runtime_error(concat("cannot listen on ", host, ":", port, ": ", reason));
    };
    const addrinfo hints{.ai_flags = AI_PASSIVE, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int error = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found))
        throw failure(::gai_strerror(error));
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> address(found, ::freeaddrinfo);

    const int listener = ::socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(listener, address->ai_addr, address->ai_addrlen) == 0 && ::listen(listener, SOMAXCONN) == 0)
        return listener;
    const int error = errno;
    ::close(listener);
    throw failure(error == EADDRINUSE ? "the port is taken" : std::strerror(error));
}

} // namespace

struct ChannelServer::Worker {
    Worker(ChannelServer& server, int descriptor, std::string address)
        : socket(std::make_shared<ChannelSocket>(descriptor, std::move(address))), thread([this, &server] {
              ChannelSession(server, socket).run();
              done = true;
          }) {}

    const std::shared_ptr<ChannelSocket> socket;
    std::atomic<bool> done = false;
    std::jthread thread;
};

ChannelServer::ChannelServer(ChannelRules rules)
    : _rules(std::move(rules)), _relay(std::make_unique<StreamRelay>(_rules)) {}

ChannelServer::~ChannelServer() {
    stop();
}

void ChannelServer::addOperation(const std::string& name, Operation operation) {
    addDeferredOperation(name,
                         [operation = std::move(operation)](const ChannelClient& caller, const Value& arguments,
                                                            Answer answer) { answer(operation(caller, arguments)); });
}

void ChannelServer::addDeferredOperation(const std::string& name, DeferredOperation operation) {
    _operations[name] = std::move(operation);
}

int ChannelServer::listen(const std::string& host, int port) {
    _listener = openListener(host, port);
    _acceptor = std::thread(&ChannelServer::acceptConnections, this);
    Endpoint local;
    ::getsockname(_listener, local.raw(), &local.size);
    return local.port();
}

void ChannelServer::stop() {
    if (!_acceptor.joinable())
        return;
    ::shutdown(_listener, SHUT_RDWR);
    _acceptor.join();
    ::close(_listener);
    for (const Worker& worker : _workers)
        worker.socket->close();
    _workers.clear();
}

std::vector<ChannelClient> ChannelServer::clients() const {
    const std::lock_guard lock(_mutex);
    return _clients;
}

std::vector<ChannelClient> ChannelServer::channels() const {
    return filtered(clients(), [](const ChannelClient& client) { return client->isChannel(); });
}

std::vector<ChannelClient> ChannelServer::channelsOf(Id userId) const {
    return filtered(channels(), [userId](const ChannelClient& client) { return client->userId() == userId; });
}

void ChannelServer::recheckPlayers() {
    _relay->recheckPlayers();
}

void ChannelServer::acceptConnections() {
    while (true) {
        Endpoint remote;
        const int descriptor = ::accept4(_listener, remote.raw(), &remote.size, SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINVAL) // `stop` has shut the listener down
                return;
            if (errno == EMFILE || errno == ENFILE)
                std::this_thread::sleep_for(PAUSE_WITHOUT_DESCRIPTORS);
            continue;
        }
        _workers.remove_if([](const Worker& worker) { return worker.done.load(); });
        if (_workers.size() < MAX_CONNECTIONS)
            _workers.emplace_back(*this, descriptor, remote.host());
        else
            ::close(descriptor);
    }
}

void ChannelServer::enrol(const ChannelClient& client) {
    const std::lock_guard lock(_mutex);
    _clients.push_back(client);
}

void ChannelServer::withdraw(const ChannelClient& client) {
    const std::lock_guard lock(_mutex);
    std::erase(_clients, client);
}

} // namespace qb::service
