/*
 * Moves bytes between a connection's input and output buffers and its transport on behalf of the
 * HTTP library. Reads are served from input already buffered, and the transport is asked for more
 * only when that runs out, after pending output has been sent. Writes gather in the output buffer
 * until it grows too large. The buffers and their positions live in the shared `Connection`, so
 * they outlast this object.
 */
#include "service/http/connection_stream.h"

#include <arpa/inet.h>
#include <cstring>
#include <sys/socket.h>

namespace qb::service {
namespace {

constexpr std::size_t READ_PIECE = 64 * 1024;
/// Past this much waiting output, the worker writes it out before going on.
constexpr std::size_t OUTPUT_WAITING = 1 << 20;

// Gives an empty address and port 0 when the lookup fails or the socket is neither IPv4 nor IPv6.
std::pair<std::string, int> localAddressOf(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = "";
    int port = 0;
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    return {text, port};
}

} // namespace

bool ConnectionStream::flush() {
    Connection& connection = _connection;
    // `sent` marks how far a partial write got, so the next turn resumes there. Each wait gets the
    // full `_silenceMs` anew: the limit is on silence, not on the whole transfer.
    while (connection.hasOutput()) {
        const Transport::Moved moved = connection.transport->write(connection.out.data() + connection.sent,
                                                                   connection.out.size() - connection.sent);
        connection.sent += moved.bytes;
        if (moved.want != Transport::Want::Nothing && !connection.transport->await(moved.want, _silenceMs))
            return false;
    }
    connection.clearOutput();
    return true;
}

bool ConnectionStream::fill() {
    // A client that waits for "100 Continue" sends nothing until it has it.
    if (!flush())
        return false;
    char piece[READ_PIECE];
    for (;;) {
        const Transport::Moved moved = _connection.transport->read(piece, sizeof piece);
        if (moved.bytes > 0) {
            _connection.in.append(piece, moved.bytes);
            return true;
        }
        if (!_connection.transport->await(moved.want, _silenceMs))
            return false;
    }
}

ssize_t ConnectionStream::read(char* data, std::size_t size) {
    if (_connection.unread().empty()) {
        // Compacted only here, where no unread bytes remain and `fill` is about to append.
        _connection.compactInput();
        if (!fill())
            return -1;
    }
    const std::string_view unread = _connection.unread();
    const std::size_t taken = std::min(size, unread.size());
    std::memcpy(data, unread.data(), taken);
    _connection.taken += taken;
    return static_cast<ssize_t>(taken);
}

ssize_t ConnectionStream::write(const char* data, std::size_t size) {
    _connection.out.append(data, size);
    // Bytes already sent stay in `out` until it is cleared, so they are subtracted. Exactly
    // 1048576 waiting bytes are kept; one more sends them all.
    if (_connection.out.size() - _connection.sent > OUTPUT_WAITING && !flush())
        return -1;
    return static_cast<ssize_t>(size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = _connection.peer;
    port = _connection.peerPort;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    // Looked up once per connection; a failed lookup is kept too, as an empty address and port 0.
    if (!_connection.local)
        _connection.local = localAddressOf(socket());
    std::tie(ip, port) = *_connection.local;
}

} // namespace qb::service
