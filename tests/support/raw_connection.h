// A connection to a local port that sends exactly the bytes it is given, encrypted or not, and keeps what comes back.
#pragma once

#include <chrono>
#include <memory>
#include <string>

using SSL = struct ssl_st;
using SSL_CTX = struct ssl_ctx_st;
using SSL_SESSION = struct ssl_session_st;

namespace qb::test {

class RawConnection {
public:
    enum class Tls { None, Version12, Version13 };

    /// Connects to 127.0.0.1:port and shakes hands unless `tls` is None, resuming `session` when one is given, and
    /// offering the key exchanges of `groups` in that order ("P-384:P-256") when it names them.
    /// Certificates are not checked: this is for what the service does with any client.
    /// From `source` of the loopback network, such as "127.0.0.9", when one is given.
    RawConnection(int port, Tls tls, SSL_SESSION* session = nullptr, const char* groups = nullptr,
                  const std::string& source = {});
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return _connected; }
    /// Sends all of `request` while reading, until the service closes the connection or `patience` ends; gives what
    /// came back. Stops sending, and reads on, once the service refuses more.
    std::string exchange(const std::string& request, std::chrono::milliseconds patience);
    /// Whether the service closed the connection during the last exchange.
    bool closedByService() const { return _closedByService; }
    bool resumed() const;
    /// The group of the key exchange that the service chose, such as "x25519" or "secp256r1".
    std::string keyExchange() const;
    /// The session to resume on another connection; the caller frees it with SSL_SESSION_free.
    SSL_SESSION* session() const;
    /// The certificate that the service presented, in PEM.
    std::string certificate() const;

private:
    int _socket = -1;
    SSL_CTX* _context = nullptr;
    SSL* _tls = nullptr;
    bool _connected = false;
    bool _closedByService = false;
};

} // namespace qb::test
