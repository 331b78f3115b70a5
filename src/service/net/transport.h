// One accepted socket, plain or encrypted, read and written without ever blocking.
#pragma once

#include <cstddef>
#include <string>

using SSL = struct ssl_st;

namespace qb::service {

class Transport {
public:
    /// What an attempt needs before it can go on, or that the connection has ended.
    enum class Want { Nothing, Read, Write, Closed };
    struct Moved {
        std::size_t bytes = 0;
        /// Nothing when bytes moved.
        Want want = Want::Nothing;
    };

    /// Takes both; `tls` is null for a plain connection. The socket must be non-blocking.
    Transport(int socket, SSL* tls);
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    int socket() const { return _socket; }
    /// Nothing once the handshake is done; a plain connection has none.
    Want handshake();
    Moved read(char* data, std::size_t size);
    Moved write(const char* data, std::size_t size);
    /// Bytes have been taken from the socket that a read would give without it: the socket may have nothing more to
    /// tell of.
    bool hasPending() const;
    /// Waits at most that long until the socket can do what was wanted; false when the time ran out or it broke.
    bool await(Want want, int milliseconds) const;
    /// Ends the connection in both directions, from any thread: what waits on it wakes and fails.
    void hangUp() const;
    /// Sends no more, after what has been written.
    void endSending() const;
    /// Reads and drops what comes; Closed once the peer has closed its side.
    Moved discard() const;

private:
    Want wantOf(int result) const;

    const int _socket;
    SSL* const _tls;
};

} // namespace qb::service
