#pragma once

#include <httplib.h>

#include <memory>
#include <thread>

namespace qb::test {

/// An HTTP server on a free port of this machine. Its handlers run on threads of its own.
class WebServer {
public:
    enum class Security { PLAIN, TLS };

    /// With TLS it makes a self-signed certificate for 127.0.0.1.
    explicit WebServer(Security security = Security::PLAIN);
    ~WebServer();

    /// Add the handlers before the first `url`, which starts the server.
    httplib::Server* operator->() { return _server.get(); }
    std::string url(const std::string& path = "");
    /// PEM, for `Deployment::certificate`.
    const std::string& certificate() const { return _certificate; }
    /// With TLS, the server's keys, for a server of a test's own that stands in for this one.
    SSL_CTX* tlsContext() const;

private:
    void useTls();

    std::unique_ptr<httplib::Server> _server;
    std::string _certificate;
    std::thread _thread;
    int _port = 0;
};

} // namespace qb::test
