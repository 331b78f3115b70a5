// One client's connection to an HTTP port: its socket, what has come in and what is still to go out.
#pragma once

#include "service/http/http_routes.h"
#include "service/net/transport.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qb::service {

/// What reading a connection's request came to.
struct Reading {
    enum class Kind {
        /// Its head and the body that the loop holds are in.
        Held,
        /// Its body is to be read as it comes.
        Streams,
        /// The socket has to be ready first, for `want`.
        Waits,
        Closed,
    };
    Kind kind;
    Transport::Want want = Transport::Want::Nothing;
};

struct Connection {
    using Clock = std::chrono::steady_clock;

    /// Only the loop looks at a connection that is not Working or Resting; only its worker at one that is Working.
    /// A Resting one waits for its next request on the workers' epoll, and the worker that its request wakes takes it;
    /// the loop's sweep only hangs it up once it is late, so that the worker finds it ended. A worker that leaves it
    /// Resting sets the deadline first, since the sweep may look at both meanwhile.
    enum class State { Handshaking, Waiting, Working, Resting, Writing, Lingering };

    Connection(std::unique_ptr<Transport> transport, std::string peer, int peerPort)
        : transport(std::move(transport)), peer(std::move(peer)), peerPort(peerPort) {}

    bool hasOutput() const { return sent < out.size(); }
    std::string_view unread() const { return std::string_view(in).substr(taken); }
    /// Drops what has been taken of the input.
    void compactInput();
    /// Forgets what has been written, and gives back a large buffer.
    void clearOutput();

    std::unique_ptr<Transport> transport;
    const std::string peer;
    const int peerPort;
    /// The port's own address, as the request reader asks for it with every request; looked up once.
    std::optional<std::pair<std::string, int>> local;
    /// Whose share of the port the connection counts against.
    std::string holder;
    std::atomic<State> state = State::Handshaking;
    /// Read and not yet taken by a request; the start of the next one, when a client sends them back to back.
    std::string in;
    std::size_t taken = 0;
    std::string out;
    std::size_t sent = 0;
    /// When the loop gives up on the connection, unless it is Working.
    std::atomic<Clock::time_point> deadline;
    /// A request's head has begun to come in, or is due after the handshake.
    bool headBegun = true;
    /// Its request reads its body as it comes, on a reader of its holder's share.
    bool streaming = false;
    /// Otherwise the request, head and body, is the first this many bytes of what is unread.
    std::size_t held = 0;
    HttpRoutes::Answered answered;
    /// Dropped while lingering.
    std::size_t discarded = 0;
    /// What a step of the handshake, taken on a handshake thread, wants next; empty while none has come back.
    std::optional<Transport::Want> shaken;
    /// Registered with the loop's epoll, which reports each connection once and then not until it is armed again.
    bool registered = false;
    /// Registered with the workers' epoll, which does the same; at most one of the two is armed at a time.
    bool resting = false;
    /// What a worker that a resting connection woke read of its request, when it gives the rest to the loop.
    std::optional<Reading> readBeside;
};

} // namespace qb::service
