// The certificate and key that a secure port presents, which can be read again while the port serves.
#pragma once

#include <memory>
#include <mutex>
#include <string>

using SSL_CTX = struct ssl_ctx_st;
using SSL = struct ssl_st;

namespace qb::service {

class TlsContext {
public:
    /// Throws std::runtime_error when the files do not hold a certificate and its key.
    TlsContext(std::string certificatePath, std::string privateKeyPath);
    ~TlsContext();

    /// Reads the files again; new connections get what they now hold. False, with the old one kept, when they hold no
    /// usable pair, which is also logged.
    bool reload();
    /// The TLS state of a new connection, made under what the files held last; it holds that for as long as it lives.
    SSL* newConnection();

private:
    const std::string _certificatePath;
    const std::string _privateKeyPath;
    std::mutex _lock;
    SSL_CTX* _context = nullptr;
};

} // namespace qb::service
