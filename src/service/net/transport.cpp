#include "service/net/transport.h"

#include <cerrno>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qb::service {
namespace {

// The library tells why a call stopped by the thread's queue of errors before anything else: an error that another
// connection, or any other use of the library on this thread, left there makes a write that only has to wait for the
// socket look like a broken connection, which then ended in the middle of its answer. So each call starts with it
// empty, as the library asks.
void freshErrors() {
    ERR_clear_error();
}

} // namespace

Transport::Transport(int socket, SSL* tls) : _socket(socket), _tls(tls) {
    if (_tls)
        SSL_set_fd(_tls, _socket);
}

Transport::~Transport() {
    // No goodbye is sent: the peer may not read it, and a connection that ends here ends for a reason it sees anyway.
    SSL_free(_tls);
    ::close(_socket);
}

Transport::Want Transport::wantOf(int result) const {
    switch (SSL_get_error(_tls, result)) {
    case SSL_ERROR_WANT_READ:
        return Want::Read;
    case SSL_ERROR_WANT_WRITE:
        return Want::Write;
    default:
        ERR_clear_error();
        return Want::Closed;
    }
}

Transport::Want Transport::handshake() {
    if (!_tls)
        return Want::Nothing;
    freshErrors();
    const int result = SSL_accept(_tls);
    return result == 1 ? Want::Nothing : wantOf(result);
}

Transport::Moved Transport::read(char* data, std::size_t size) {
    if (_tls) {
        std::size_t read = 0;
        freshErrors();
        const int result = SSL_read_ex(_tls, data, size, &read);
        return result == 1 ? Moved{read} : Moved{0, wantOf(result)};
    }
    const ssize_t read = ::recv(_socket, data, size, 0);
    if (read > 0)
        return {static_cast<std::size_t>(read)};
    return {0, read < 0 && (errno == EAGAIN || errno == EINTR) ? Want::Read : Want::Closed};
}

bool Transport::hasPending() const {
    return _tls && SSL_has_pending(_tls) == 1;
}

Transport::Moved Transport::write(const char* data, std::size_t size) {
    if (_tls) {
        std::size_t written = 0;
        freshErrors();
        const int result = SSL_write_ex(_tls, data, size, &written);
        return result == 1 ? Moved{written} : Moved{0, wantOf(result)};
    }
    const ssize_t written = ::send(_socket, data, size, MSG_NOSIGNAL);
    if (written >= 0)
        return {static_cast<std::size_t>(written)};
    return {0, errno == EAGAIN || errno == EINTR ? Want::Write : Want::Closed};
}

bool Transport::await(Want want, int milliseconds) const {
    if (want != Want::Read && want != Want::Write)
        return false;
    pollfd wait{_socket, static_cast<short>(want == Want::Read ? POLLIN : POLLOUT), 0};
    int ready = 0;
    do
        ready = ::poll(&wait, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    return ready > 0 && !(wait.revents & (POLLERR | POLLNVAL));
}

void Transport::endSending() const {
    // A goodbye that does not fit in the socket at once is not waited for: the answers are framed by their lengths.
    if (_tls) {
        freshErrors();
        SSL_shutdown(_tls);
        // Nor is what it left of a failure kept for the thread's next call.
        ERR_clear_error();
    }
    ::shutdown(_socket, SHUT_WR);
}

Transport::Moved Transport::discard() const {
    char dropped[16 * 1024];
    const ssize_t read = ::recv(_socket, dropped, sizeof dropped, 0);
    if (read > 0)
        return {static_cast<std::size_t>(read)};
    return {0, read < 0 && (errno == EAGAIN || errno == EINTR) ? Want::Read : Want::Closed};
}

void Transport::hangUp() const {
    ::shutdown(_socket, SHUT_RDWR);
}

} // namespace qb::service
