/*
 * Opens the listening socket, hands it to the connection loop together with the routes, the TLS
 * context and the limits, and gives route handlers ways to answer with a text or a file. `listen`
 * has to succeed before `start`, since the socket is -1 until then. The answer functions only fill
 * in the response: a file's bytes are read later, when its content provider is called.
 */
#include "service/http/http_server.h"

#include "base/text.h"
#include "service/http/connection_loop.h"
#include "service/net/tls_context.h"
#include "service/refusal.h"
#include "service/system/descriptor.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/stat.h>

namespace qb::service {
namespace {

constexpr std::size_t PIECE_SIZE = 128 * 1024;

// The library applies a request's ranges to every answer, and does not check them.
httplib::Ranges& rangesOf(const httplib::Request& request) {
    return const_cast<httplib::Request&>(request).ranges;
}

// Turns a parsed range into first and last offsets, both inclusive; false when no byte is left.
// For 1000 bytes, "-200" comes as (-1, 200) and becomes (800, 999), "500-" comes as (500, -1) and
// becomes (500, 999), and "1000-" becomes (1000, 999), which fails. An empty file fails for every
// range.
bool confine(httplib::Range& range, ssize_t size) {
    if (range.first < 0)
        range = {std::max<ssize_t>(0, size - range.second), size - 1};
    else if (range.second < 0 || range.second >= size)
        range.second = size - 1;
    return range.first <= range.second;
}

} // namespace

HttpServer::HttpServer() : _limits(std::make_unique<ConnectionLimits>()) {}

HttpServer::HttpServer(const std::string& certificatePath, const std::string& privateKeyPath)
    : _tls(std::make_unique<TlsContext>(certificatePath, privateKeyPath)),
      _limits(std::make_unique<ConnectionLimits>()) {}

HttpServer::~HttpServer() {
    // The loop was given the socket's number, so it goes before that number is closed; left to the
    // members' own destruction, it would go after.
    _loop.reset();
    if (_socket >= 0)
        ::close(_socket);
}

bool HttpServer::listen(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    addrinfo* found = nullptr;
    // Only a numeric address is taken, so no name is looked up; a host name gives false just as a
    // taken port does.
    if (::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    const int socket = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // SO_REUSEADDR lets a restarted service bind while connections of the previous run linger in
    // TIME_WAIT.
    const int on = 1;
    // Not SO_REUSEPORT, which would let two services share a port.
    const bool listening = socket >= 0 && ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                           ::bind(socket, found->ai_addr, found->ai_addrlen) == 0 && ::listen(socket, SOMAXCONN) == 0;
    ::freeaddrinfo(found);
    if (!listening) {
        if (socket >= 0)
            ::close(socket);
        return false;
    }
    _socket = socket;
    return true;
}

void HttpServer::setLimits(const ConnectionLimits& limits) {
    *_limits = limits;
}

void HttpServer::start() {
    _loop = std::make_unique<ConnectionLoop>(_socket, _routes, _tls.get(), *_limits);
    _loop->start();
}

bool HttpServer::reloadCertificate() {
    // A port without TLS has nothing to reload and gives false too.
    return _tls && _tls->reload();
}

void answerText(const httplib::Request& request, httplib::Response& response, int status, const std::string& text) {
    // With its ranges left in, a request for bytes 0-3 would get only a piece of the text.
    rangesOf(request).clear();
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

void answerFile(const httplib::Request& request, httplib::Response& response, const std::string& path,
                const std::string& contentType) {
    answerFile(request, response, Descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), contentType);
}

void answerFile(const httplib::Request& request, httplib::Response& response, Descriptor opened,
                const std::string& contentType) {
    // Shared with the content provider below, which runs after this function has returned and
    // keeps the file open until its last copy is gone.
    const auto file = std::make_shared<Descriptor>(std::move(opened));
    struct stat status {};
    if (!*file || ::fstat(file->get(), &status) != 0 || !S_ISREG(status.st_mode))
        return answerText(request, response, 404, "Not found");

    httplib::Ranges& ranges = rangesOf(request);
    // A request for several ranges gets the whole file.
    if (ranges.size() > 1)
        ranges.clear();
    if (!ranges.empty() && !confine(ranges.front(), status.st_size)) {
        response.set_header("Content-Range", concat("bytes */", status.st_size));
        return answerText(request, response, 416, "Range not satisfiable");
    }
    response.set_header("Accept-Ranges", "bytes");
    // Any range on an empty file was answered with 416 above, so this is a plain request.
    if (status.st_size == 0)
        return response.set_content("", contentType);
    response.set_content_provider(static_cast<std::size_t>(status.st_size), contentType,
                                  [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      char piece[PIECE_SIZE];
                                      // Reads at the given offset without moving a file position,
                                      // at most one piece a call. A read error, or a file that has
                                      // shrunk since `fstat`, returns false and ends the answer
                                      // early.
                                      const ssize_t size = ::pread(file->get(), piece, std::min(length, PIECE_SIZE),
                                                                   static_cast<off_t>(offset));
                                      return size > 0 && sink.write(piece, static_cast<std::size_t>(size));
                                  });
}

} // namespace qb::service
