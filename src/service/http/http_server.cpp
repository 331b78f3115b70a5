#include "service/http/http_server.h"

#include "base/text.h"
#include "service/refusal.h"
#include "service/system/descriptor.h"
#include "service/system/log.h"

#include <fcntl.h>
#include <filesystem>

namespace qb::service {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t PIECE_SIZE = 128 * 1024;
// Longer than the clients' connection check, so that they keep one connection.
constexpr time_t KEEP_ALIVE_SECONDS = 20;
constexpr auto READ_TIME_LIMIT = 60s;
// A paused player stops reading for as long as it likes.
constexpr auto WRITE_TIME_LIMIT = 30min;

// The library applies a request's ranges to every answer, and does not check them.
httplib::Ranges& rangesOf(const httplib::Request& request) {
    return const_cast<httplib::Request&>(request).ranges;
}

bool confine(httplib::Range& range, ssize_t size) {
    if (range.first < 0)
        range = {std::max<ssize_t>(0, size - range.second), size - 1};
    else if (range.second < 0 || range.second >= size)
        range.second = size - 1;
    return range.first <= range.second;
}

void answerFailure(const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal& refusal) {
        answerText(request, response, refusal.status(), refusal.what());
    } catch (const std::exception& error) {
        logFailure(request.method + " request", error.what());
        answerText(request, response, 500, "The service could not complete the request.");
    }
}

} // namespace

HttpServer::HttpServer() : HttpServer(std::make_unique<httplib::Server>()) {}

HttpServer::HttpServer(const std::string& certificatePath, const std::string& privateKeyPath)
    : HttpServer(std::make_unique<httplib::SSLServer>(certificatePath.c_str(), privateKeyPath.c_str())) {
    if (!_server->is_valid())
        throw std::runtime_error("Cannot use the certificate " + certificatePath);
}

HttpServer::HttpServer(std::unique_ptr<httplib::Server> server) : _threads(THREADS), _server(std::move(server)) {
    _server->new_task_queue = [this] { return _threads.newPool(); };
    _server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        _threads.asked(request);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Before the answer is written, and after.
    _server->set_post_routing_handler(
        [this](const httplib::Request& request, httplib::Response&) { _threads.answering(request); });
    _server->set_logger(
        [this](const httplib::Request& request, const httplib::Response&) { _threads.answered(request); });
    _server->set_tcp_nodelay(true)
        .set_keep_alive_max_count(std::numeric_limits<std::size_t>::max())
        .set_keep_alive_timeout(KEEP_ALIVE_SECONDS)
        .set_read_timeout(READ_TIME_LIMIT)
        .set_write_timeout(WRITE_TIME_LIMIT)
        .set_default_headers({{"X-Content-Type-Options", "nosniff"}})
        .set_exception_handler(answerFailure);
    // The library's own options would let two services share a port.
    _server->set_socket_options([this](int socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        _socket = socket;
    });
}

HttpServer::~HttpServer() {
    if (!_acceptor.joinable())
        return;
    _server->stop();
    while (!_ended) {
        hangUp();
        std::this_thread::sleep_for(5ms);
    }
    _acceptor.join();
}

bool HttpServer::listen(const std::string& address, int port) {
    _port = port;
    _threads.setPort(port);
    // The second call widens the library's backlog of five.
    return _server->bind_to_port(address, port) && ::listen(_socket, SOMAXCONN) == 0;
}

void HttpServer::start() {
    _acceptor = std::thread([this] {
        _server->listen_after_bind();
        _ended = true;
    });
    while (!_server->is_running() && !_ended)
        std::this_thread::yield();
}

// The library waits for idle and stalled connections to time out, and offers no way to reach them. Their threads may
// close a number at any moment and another part of the service may get it again, so each is looked at and hung up
// through a descriptor of our own: whatever it names stays the same socket between the check and the shutdown.
void HttpServer::hangUp() const {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const Descriptor socket(::fcntl(toInt(parseInt(entry.path().filename().native())), F_DUPFD_CLOEXEC, 0));
        sockaddr_in local{};
        socklen_t size = sizeof local;
        if (socket && ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&local), &size) == 0 &&
            local.sin_family != AF_UNIX && ntohs(local.sin_port) == _port)
            ::shutdown(socket.get(), SHUT_RDWR);
    }
}

void answerText(const httplib::Request& request, httplib::Response& response, int status, const std::string& text) {
    rangesOf(request).clear();
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

void answerFile(const httplib::Request& request, httplib::Response& response, const std::string& path,
                const std::string& contentType) {
    const auto file = std::make_shared<Descriptor>(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!*file || ::fstat(file->get(), &status) != 0 || !S_ISREG(status.st_mode))
        return answerText(request, response, 404, "Not found");

    httplib::Ranges& ranges = rangesOf(request);
    if (ranges.size() > 1)
        ranges.clear();
    if (!ranges.empty() && !confine(ranges.front(), status.st_size)) {
        response.set_header("Content-Range", concat("bytes */", status.st_size));
        return answerText(request, response, 416, "Range not satisfiable");
    }
    response.set_header("Accept-Ranges", "bytes");
    if (status.st_size == 0)
        return response.set_content("", contentType);
    response.set_content_provider(static_cast<std::size_t>(status.st_size), contentType,
                                  [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      char piece[PIECE_SIZE];
                                      const ssize_t size = ::pread(file->get(), piece, std::min(length, PIECE_SIZE),
                                                                   static_cast<off_t>(offset));
                                      return size > 0 && sink.write(piece, static_cast<std::size_t>(size));
                                  });
}

} // namespace qb::service
