#include "service/http/http_routes.h"

#include "service/http/held_request.h"
#include "service/http/http_server.h"
#include "service/refusal.h"
#include "service/system/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>

namespace qb::service {
namespace {

// Longer than the clients' connection check, so that they keep one connection.
constexpr time_t KEEP_ALIVE_SECONDS = 20;
/// As the library writes it after each answer to a connection that stays open.
const std::string KEEP_ALIVE_HEADER = "Keep-Alive: timeout=" + std::to_string(KEEP_ALIVE_SECONDS) +
                                      ", max=" + std::to_string(std::numeric_limits<std::size_t>::max()) + "\r\n";
/// The default header of every answer.
constexpr std::string_view NO_SNIFFING = "X-Content-Type-Options: nosniff\r\n";
/// The answer to a request whose route failed.
constexpr std::string_view FAILED_TYPE = "text/plain; charset=utf-8";
const std::string FAILED = "The service could not complete the request.";
/// A route that reads no stream gets its body whole; none needs more than this. Routes that read a stream set their
/// own limits as they read.
constexpr std::size_t LARGEST_PLAIN_BODY = 64 * 1024;

/// What the handlers of the request that this thread serves have done with it.
struct Exchange {
    /// A route took the request: the library read its head whole.
    bool routed = false;
    /// The whole body was read, if there was one.
    bool bodyRead = false;
    bool close = false;
    HttpRoutes::Answered answered;
};

thread_local Exchange* serving = nullptr;

bool hasBody(const httplib::Request& request) {
    return request.has_header("Transfer-Encoding") || request.get_header_value<std::uint64_t>("Content-Length") > 0;
}

// The socket is written as it drains, so the answer's body is taken from the library once its head is out.
void takeStreamedBody(httplib::Response& response) {
    if (!response.content_provider_ || response.is_chunked_content_provider_ || response.content_length_ == 0)
        return;
    Exchange& exchange = *serving;
    exchange.answered.rest = std::move(response.content_provider_);
    response.content_provider_ = [&exchange](std::size_t offset, std::size_t length, httplib::DataSink&) {
        exchange.answered.offset = offset;
        exchange.answered.length = length;
        // Ends the library's part of the answer here.
        return false;
    };
}

httplib::ContentReader noticingWholeReads(const httplib::ContentReader& read) {
    return httplib::ContentReader(
        [read](httplib::ContentReceiver receiver) { return serving->bodyRead = read.reader_(std::move(receiver)); },
        [read](httplib::MultipartContentHeader header, httplib::ContentReceiver receiver) {
            return serving->bodyRead = read.multipart_reader_(std::move(header), std::move(receiver));
        });
}

void answerFailure(const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal& refusal) {
        answerText(request, response, refusal.status(), refusal.what());
    } catch (const std::exception& error) {
        logFailure(request.method + " request", error.what());
        answerText(request, response, 500, FAILED);
    }
}

/// A connection that could carry on with the rest of a body it did not read would take that rest for requests. So
/// would one whose head the library refused before any route saw it (a request line or a header that it does not
/// read, a target past its length, a range that it cannot parse): it gives the request no headers then, or not all,
/// so where its body ends is not known. Only its 404, for a head that it read whole and no route takes, keeps the
/// connection when there is no body.
void decideOnConnection(const httplib::Request& request, httplib::Response& response) {
    Exchange& exchange = *serving;
    const bool askedToClose = request.get_header_value("Connection") == "close";
    const bool refusedHead = !exchange.routed && response.status != 404;
    exchange.close =
        askedToClose || request.version == "HTTP/1.0" || refusedHead || (hasBody(request) && !exchange.bodyRead);
    if (exchange.close && !askedToClose && !response.has_header("Connection"))
        response.set_header("Connection", "close");
}

} // namespace

/// The library's reading and writing of requests, fed by a connection of ours.
class HttpRoutes::Processor : public httplib::Server {
public:
    Processor() {
        set_keep_alive_timeout(KEEP_ALIVE_SECONDS)
            .set_keep_alive_max_count(std::numeric_limits<std::size_t>::max())
            // The library's limit would hold for streamed bodies too, and skip the body of an upload unseen.
            .set_payload_max_length(std::numeric_limits<std::size_t>::max())
            // As `serveWhole` writes it too.
            .set_default_headers({{"X-Content-Type-Options", "nosniff"}})
            .set_exception_handler(answerFailure)
            .set_post_routing_handler(decideOnConnection);
        // The library writes a streamed answer only while it believes itself listening; the connections are ours.
        svr_sock_ = _standInSocket;
    }

    ~Processor() override {
        svr_sock_ = INVALID_SOCKET;
        ::close(_standInSocket);
    }

    bool processRequest(httplib::Stream& stream) {
        bool closed = false;
        return process_request(stream, false, closed, [](httplib::Request&) {});
    }

private:
    const int _standInSocket = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
};

HttpRoutes::HttpRoutes() : _processor(std::make_unique<Processor>()) {}

HttpRoutes::~HttpRoutes() = default;

HttpRoutes& HttpRoutes::Get(const std::string& pattern, Handler handler) {
    _processor->Get(pattern,
                    [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
                        // The library reads no body for a GET: one that came closes the connection after the answer.
                        serving->routed = true;
                        handler(request, response);
                        takeStreamedBody(response);
                    });
    return *this;
}

HttpRoutes& HttpRoutes::Post(const std::string& pattern, Handler handler) {
    return Post(pattern, [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response,
                                                        const httplib::ContentReader& read) {
        std::string body;
        if (!read([&body](const char* data, std::size_t size) {
                return body.append(data, size).size() <= LARGEST_PLAIN_BODY;
            }))
            throw Refusal(413, "The request is too large.");
        // Where the library itself would have put it, had it read the body whole.
        const_cast<httplib::Request&>(request).body = std::move(body);
        handler(request, response);
    });
}

HttpRoutes& HttpRoutes::Post(const std::string& pattern, HandlerWithContentReader handler) {
    _processor->Post(pattern,
                     [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response,
                                                    const httplib::ContentReader& read) {
                         serving->routed = true;
                         handler(request, response, noticingWholeReads(read));
                         takeStreamedBody(response);
                     });
    return *this;
}

HttpRoutes& HttpRoutes::Whole(const std::string& path, std::string contentType, WholeHandler handler) {
    _whole.insert_or_assign(path, WholeRoute{std::move(contentType), std::move(handler)});
    return *this;
}

// The library's reader and writer took more of a remote call's processor time than the call: its head parsed into a
// map of copies, the routes matched by regular expressions, the body read through two callbacks and copied twice,
// and the answer's head built through a string stream. A whole route's request is read where it lies and its answer
// written once, with the head that the library writes for it, header by header in its order (by name, whatever the
// case): what the connection decided, the length and type, the library's Keep-Alive, the route's cookie, the default
// header.
std::optional<HttpRoutes::Answered> HttpRoutes::serveWhole(std::string_view request, const std::string& remoteAddress,
                                                           std::string& out) {
    if (_whole.empty())
        return std::nullopt;
    const std::optional<HeldRequest> held = heldRequest(request);
    if (!held)
        return std::nullopt;
    const auto route = _whole.find(held->target);
    if (route == _whole.end() || !held->contentType.starts_with(route->second.contentType))
        return std::nullopt;
    WholeAnswer answer;
    std::string_view status = "200 OK";
    std::string_view type = route->second.contentType;
    try {
        if (!route->second.handler({held->body, held->cookie, remoteAddress}, answer))
            return std::nullopt;
    } catch (const std::exception& error) {
        // As `answerFailure` answers it. Its calls may have been made, so the request is not the library's to read
        // again; and a worker that let the failure through would end the service.
        logFailure("POST request", error.what());
        status = "500 Internal Server Error";
        type = FAILED_TYPE;
        answer = {{FAILED.begin(), FAILED.end()}, {}, {}};
    }

    // As `decideOnConnection` and the library decide.
    const bool askedToClose = held->connection == "close";
    const bool close = askedToClose || held->http10;
    if (answer.waits)
        return Answered{.waiting = std::make_shared<WaitingAnswer>(
                            WaitingAnswer{std::move(answer.waits), std::string(type), askedToClose, close})};
    return writeWhole(status, type, askedToClose, close, answer, out);
}

HttpRoutes::Answered HttpRoutes::goOn(const WaitingAnswer& waiting, const WholeStep& step, std::string& out) {
    WholeAnswer answer;
    std::string_view status = "200 OK";
    std::string_view type = waiting.type;
    try {
        step(answer);
    } catch (const std::exception& error) {
        logFailure("POST request", error.what());
        status = "500 Internal Server Error";
        type = FAILED_TYPE;
        answer = {{FAILED.begin(), FAILED.end()}, {}, {}};
    }
    if (answer.waits)
        return Answered{.waiting = std::make_shared<WaitingAnswer>(
                            WaitingAnswer{std::move(answer.waits), waiting.type, waiting.askedToClose, waiting.close})};
    return writeWhole(status, type, waiting.askedToClose, waiting.close, answer, out);
}

HttpRoutes::Answered HttpRoutes::writeWhole(std::string_view status, std::string_view type, bool askedToClose,
                                            bool close, const WholeAnswer& answer, std::string& out) {
    char length[24];
    const auto [lengthEnd, error] = std::to_chars(std::begin(length), std::end(length), answer.body.size());
    out.append("HTTP/1.1 ").append(status).append("\r\n");
    if (close)
        out.append("Connection: close\r\n");
    out.append("Content-Length: ").append(length, lengthEnd).append("\r\n");
    out.append("Content-Type: ").append(type).append("\r\n");
    if (!askedToClose)
        out.append(KEEP_ALIVE_HEADER);
    if (!answer.cookie.empty())
        out.append("Set-Cookie: ").append(answer.cookie).append("\r\n");
    out.append(NO_SNIFFING).append("\r\n");
    out.append(reinterpret_cast<const char*>(answer.body.data()), answer.body.size());
    return Answered{.keepOpen = !close};
}

HttpRoutes::Answered HttpRoutes::serve(httplib::Stream& stream) {
    Exchange exchange;
    serving = &exchange;
    const bool whole = _processor->processRequest(stream);
    serving = nullptr;
    const bool streaming = exchange.answered.rest && exchange.answered.length > 0;
    if (!streaming)
        exchange.answered.rest = nullptr;
    exchange.answered.keepOpen = (whole || streaming) && !exchange.close;
    return std::move(exchange.answered);
}

} // namespace qb::service
