#include "support/raw_connection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qb::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int POLL_STEP_MS = 50;
constexpr auto HANDSHAKE_PATIENCE = std::chrono::seconds(10);
constexpr std::size_t READ_PIECE = 64 * 1024;

/// What a step of a non-blocking socket waits for; 0 when it cannot go on.
short waitOf(SSL* tls, int result) {
    switch (SSL_get_error(tls, result)) {
    case SSL_ERROR_WANT_READ:
        return POLLIN;
    case SSL_ERROR_WANT_WRITE:
        return POLLOUT;
    default:
        return 0;
    }
}

} // namespace

RawConnection::RawConnection(int port, Tls tls, SSL_SESSION* session, const char* groups, const std::string& source) {
    _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!source.empty()) {
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        if (::bind(_socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0)
            return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return;
    ::fcntl(_socket, F_SETFL, ::fcntl(_socket, F_GETFL) | O_NONBLOCK);
    if (tls == Tls::None) {
        _connected = true;
        return;
    }
    _context = SSL_CTX_new(TLS_client_method());
    const int version = tls == Tls::Version12 ? TLS1_2_VERSION : TLS1_3_VERSION;
    SSL_CTX_set_min_proto_version(_context, version);
    SSL_CTX_set_max_proto_version(_context, version);
    if (groups)
        SSL_CTX_set1_groups_list(_context, groups);
    _tls = SSL_new(_context);
    SSL_set_fd(_tls, _socket);
    if (session)
        SSL_set_session(_tls, session);
    const auto deadline = Clock::now() + HANDSHAKE_PATIENCE;
    while (Clock::now() < deadline) {
        const int result = SSL_connect(_tls);
        if (result == 1) {
            _connected = true;
            return;
        }
        pollfd wait{_socket, waitOf(_tls, result), 0};
        if (!wait.events)
            return;
        ::poll(&wait, 1, POLL_STEP_MS);
    }
}

RawConnection::~RawConnection() {
    SSL_free(_tls);
    SSL_CTX_free(_context);
    if (_socket >= 0)
        ::close(_socket);
}

std::string RawConnection::exchange(const std::string& request, std::chrono::milliseconds patience) {
    std::string heard;
    std::size_t sent = 0;
    bool sending = true;
    _closedByService = false;
    const auto deadline = Clock::now() + patience;
    char piece[READ_PIECE];
    while (Clock::now() < deadline) {
        short wanted = POLLIN;
        if (sending && sent < request.size()) {
            const std::size_t size = request.size() - sent;
            if (_tls) {
                std::size_t written = 0;
                if (SSL_write_ex(_tls, request.data() + sent, size, &written) == 1)
                    sent += written;
                else if (const short wait = waitOf(_tls, 0); wait)
                    wanted |= wait;
                else
                    sending = false;
            } else if (const ssize_t written = ::send(_socket, request.data() + sent, size, MSG_NOSIGNAL);
                       written >= 0) {
                sent += static_cast<std::size_t>(written);
            } else if (errno == EAGAIN) {
                wanted |= POLLOUT;
            } else {
                sending = false;
            }
        }
        std::size_t read = 0;
        if (_tls) {
            const int result = SSL_read_ex(_tls, piece, sizeof piece, &read);
            if (result != 1 && !waitOf(_tls, result)) {
                _closedByService = true;
                return heard;
            }
        } else if (const ssize_t got = ::recv(_socket, piece, sizeof piece, 0); got > 0) {
            read = static_cast<std::size_t>(got);
        } else if (got == 0 || errno != EAGAIN) {
            _closedByService = true;
            return heard;
        }
        heard.append(piece, read);
        if (read == 0) {
            pollfd wait{_socket, wanted, 0};
            ::poll(&wait, 1, POLL_STEP_MS);
        }
    }
    return heard;
}

bool RawConnection::resumed() const {
    return _tls && SSL_session_reused(_tls);
}

std::string RawConnection::keyExchange() const {
    const char* name = _tls ? SSL_group_to_name(_tls, SSL_get_negotiated_group(_tls)) : nullptr;
    return name ? name : "";
}

SSL_SESSION* RawConnection::session() const {
    return _tls ? SSL_get1_session(_tls) : nullptr;
}

std::string RawConnection::certificate() const {
    X509* presented = _tls ? SSL_get1_peer_certificate(_tls) : nullptr;
    if (!presented)
        return {};
    BIO* text = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(text, presented);
    char* data = nullptr;
    const long size = BIO_get_mem_data(text, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(text);
    X509_free(presented);
    return pem;
}

} // namespace qb::test
