/*
 * Opens the listening port and ties together the loop that does the I/O, the workers that run the
 * handlers and the relay that carries the streams. For each socket the loop takes on, the
 * constructor's factory makes a link to this server and its workers. Sessions then read the rules
 * and the operation table, and enter or remove their client in a list that one mutex guards. The
 * operation table has no lock, so it must be complete before `listen` starts the threads.
 */
#include "service/channel/channel_server.h"

#include "base/lists.h"
#include "base/text.h"
#include "service/channel/channel_link.h"
#include "service/channel/channel_loop.h"
#include "service/channel/channel_workers.h"
#include "service/channel/stream_relay.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qb::service {

namespace {

/// Handlers mostly wait for the store, which takes one call at a time, so more of them would only wait longer.
constexpr std::size_t WORKERS = 16;
// The default, which `limitConnectionsPerAddress` replaces.
constexpr std::size_t CONNECTIONS_PER_ADDRESS = 256;

/// Where `getsockname` writes an address.
struct Endpoint {
    // Holds an IPv4 or an IPv6 address alike, so the family need not be known beforehand.
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;

    sockaddr* raw() { return reinterpret_cast<sockaddr*>(&storage); }

    int port() {
        char text[NI_MAXSERV] = "0";
        ::getnameinfo(raw(), size, nullptr, 0, text, sizeof text, NI_NUMERICSERV);
        return std::stoi(text);
    }
};

// Returns a bound, non-blocking descriptor that the caller owns, or throws with the host, the port
// and the reason. Only the first address the resolver finds is tried.
int openListener(const std::string& host, int port) {
    const auto failure = [&](std::string_view reason) {
        return std::runtime_error(concat("cannot listen on ", host, ":", port, ": ", reason));
    };
    const addrinfo hints{.ai_flags = AI_PASSIVE, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int error = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found))
        throw failure(::gai_strerror(error));
    // Frees the resolver's list on the return and on the throw below alike.
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> address(found, ::freeaddrinfo);

    const int listener = ::socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets a restarted service bind its port while connections of the last run are still in
    // TIME_WAIT.
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::fcntl(listener, F_SETFL, O_NONBLOCK);
    if (::bind(listener, address->ai_addr, address->ai_addrlen) == 0 && ::listen(listener, SOMAXCONN) == 0)
        return listener;
    // Kept before `close`, which may overwrite `errno`.
    const int error = errno;
    ::close(listener);
    throw failure(error == EADDRINUSE ? "the port is taken" : std::strerror(error));
}

// Every client holds a descriptor, and the usual soft limit of 1024 is far below what a studio needs; the hard
// limit is what the system grants.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max)
        return;
    // The soft limit may rise to the hard one without privileges. If the call fails, the service
    // runs on with the limit it has.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

// The members are built in the order the header declares them: `_rules` before the relay made from
// it, and `_workers` before the loop whose factory hands them to each link.
ChannelServer::ChannelServer(ChannelRules rules)
    : _rules(std::move(rules)), _relay(std::make_unique<StreamRelay>(_rules)),
      _connectionsPerAddress(CONNECTIONS_PER_ADDRESS), _workers(std::make_unique<ChannelWorkers>(WORKERS)),
      _loop(std::make_unique<ChannelLoop>([this](std::shared_ptr<ChannelSocket> socket) {
          return std::make_shared<ChannelLink>(*this, *_workers, std::move(socket));
      })) {}

ChannelServer::~ChannelServer() {
    stop();
}

void ChannelServer::addOperation(const std::string& name, Operation operation) {
    // If the operation throws, `answer` has not been called yet, so the fault that the session
    // sends is the caller's one reply.
    addDeferredOperation(name,
                         [operation = std::move(operation)](const ChannelClient& caller, const Value& arguments,
                                                            Answer answer) { answer(operation(caller, arguments)); });
}

void ChannelServer::addDeferredOperation(const std::string& name, DeferredOperation operation) {
    // A second operation of the same name replaces the first.
    _operations[name] = std::move(operation);
}

void ChannelServer::limitConnectionsPerAddress(std::size_t connections) {
    _connectionsPerAddress = connections;
}

void ChannelServer::sendEachQueueAlone() {
    _sendsInOneCall = false;
}

int ChannelServer::listen(const std::string& host, int port) {
    const int listener = openListener(host, port);
    // Asked of the socket itself, since for port 0 the kernel has picked one.
    Endpoint local;
    ::getsockname(listener, local.raw(), &local.size);
    raiseDescriptorLimit();
    // The workers run before the loop does, so the first message already finds somebody to handle
    // it.
    _workers->start();
    _loop->start(listener, {.connectionsPerAddress = _connectionsPerAddress, .sendsInOneCall = _sendsInOneCall});
    return local.port();
}

// The loop hands every session its end before it stops, and the workers run those ends before they do.
void ChannelServer::stop() {
    _loop->stop();
    _workers->stop();
}

std::vector<ChannelClient> ChannelServer::clients() const {
    // The caller gets a copy and can walk it without the lock. Clients in it may have left
    // meanwhile, but the shared pointers keep them valid.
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

void ChannelServer::enrol(const ChannelClient& client) {
    const std::lock_guard lock(_mutex);
    // Added at the end, which keeps the list oldest first; `ChannelSession::locatePeer` relies on
    // that.
    _clients.push_back(client);
}

void ChannelServer::withdraw(const ChannelClient& client) {
    const std::lock_guard lock(_mutex);
    std::erase(_clients, client);
}

} // namespace qb::service
