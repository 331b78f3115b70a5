// One listening HTTP or HTTPS port, whose connections an event loop serves.
#pragma once

#include "service/http/http_routes.h"
#include "service/system/descriptor.h"

#include <memory>

namespace qb::service {

class ConnectionLoop;
class TlsContext;
struct ConnectionLimits;

class HttpServer {
public:
    HttpServer();
    /// Throws std::runtime_error when the files hold no usable certificate and key.
    HttpServer(const std::string& certificatePath, const std::string& privateKeyPath);
    ~HttpServer();

    HttpRoutes& routes() { return _routes; }

    /// False when the port is taken.
    bool listen(const std::string& address, int port);
    /// Before `start`.
    void setLimits(const ConnectionLimits& limits);
    void start();
    /// Reads the certificate and key again for the connections to come; false, the old ones kept, when they are not
    /// usable.
    bool reloadCertificate();

private:
    HttpRoutes _routes;
    std::unique_ptr<TlsContext> _tls;
    std::unique_ptr<ConnectionLimits> _limits;
    int _socket = -1;
    std::unique_ptr<ConnectionLoop> _loop;
};

/// Answers with a short text, whatever range was asked for.
void answerText(const httplib::Request& request, httplib::Response& response, int status, const std::string& text);
/// Streams a file, or the range of it that was asked for; 404 when it is missing. The file may be removed at once.
void answerFile(const httplib::Request& request, httplib::Response& response, const std::string& path,
                const std::string& contentType);
/// The same for a file already opened, which may have been removed before.
void answerFile(const httplib::Request& request, httplib::Response& response, Descriptor file,
                const std::string& contentType);

} // namespace qb::service
