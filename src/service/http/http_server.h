// One listening HTTP or HTTPS port, served by threads of its own.
#pragma once

#include "service/http/connection_threads.h"

#include <httplib.h>

namespace qb::service {

class HttpServer {
public:
    /// An open connection holds a thread, and each client keeps several; idle ones give theirs up to others that wait.
    static constexpr std::size_t THREADS = 128;

    HttpServer();
    HttpServer(const std::string& certificatePath, const std::string& privateKeyPath);
    ~HttpServer();

    httplib::Server& routes() { return *_server; }

    /// False when the port is taken.
    bool listen(const std::string& address, int port);
    void start();

private:
    explicit HttpServer(std::unique_ptr<httplib::Server> server);
    void hangUp() const;

    ConnectionThreads _threads;
    std::unique_ptr<httplib::Server> _server;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _ended = false;
    std::thread _acceptor;
};

/// Answers with a short text, whatever range was asked for.
void answerText(const httplib::Request& request, httplib::Response& response, int status, const std::string& text);
/// Streams a file, or the range of it that was asked for; 404 when it is missing. The file may be removed at once.
void answerFile(const httplib::Request& request, httplib::Response& response, const std::string& path,
                const std::string& contentType);

} // namespace qb::service
