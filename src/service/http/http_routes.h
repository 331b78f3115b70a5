// The paths that one HTTP port answers, and the reading and answering of one request on a connection.
#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace qb::service {

class HttpRoutes {
public:
    using Handler = httplib::Server::Handler;
    using HandlerWithContentReader = httplib::Server::HandlerWithContentReader;

    struct WaitingAnswer;

    /// How a connection goes on after one request.
    struct Answered {
        bool keepOpen = false;
        /// The part of a streamed answer that is still to be written, which the connection writes as its socket
        /// drains, so that a reader who pauses holds no thread.
        httplib::ContentProvider rest;
        std::size_t offset = 0;
        std::size_t length = 0;
        /// A whole route's answer that waits (`WholeAnswer::waits`), of which nothing is written yet.
        std::shared_ptr<WaitingAnswer> waiting;
    };

    /// A request that the connection held whole, head and body, as a remote call's is.
    struct WholeRequest {
        std::string_view body;
        /// The Cookie header, empty when none came.
        std::string_view cookie;
        const std::string& remoteAddress;
    };
    struct WholeAnswer;
    /// The next step of a whole answer that waits, which a worker of the port takes.
    using WholeStep = std::function<void(WholeAnswer&)>;
    /// Hands that step to the port: called once, from any thread.
    using Resume = std::function<void(WholeStep)>;
    struct WholeAnswer {
        std::vector<std::uint8_t> body;
        /// A Set-Cookie header, when not empty.
        std::string cookie;
        /// Set in place of the body by a route whose answer waits for what needs no thread meanwhile (a password's
        /// turn at hashing). The port calls it once, on the worker, with the way to go on, and holds the connection
        /// unanswered, with no worker, until the step comes: that step fills the answer, or sets this again.
        std::function<void(Resume)> waits;
    };
    /// What an answer that waits is to be written with once it is whole.
    struct WaitingAnswer {
        std::function<void(Resume)> waits;
        std::string type;
        bool askedToClose = false;
        bool close = false;
    };
    /// False leaves the request to the route of the same path that the library's reader serves, which must answer
    /// it as this one would, and refuse what this one leaves: a whole route is its short way for the usual requests.
    /// One that throws is answered as the library answers a route that fails.
    using WholeHandler = std::function<bool(const WholeRequest&, WholeAnswer&)>;

    HttpRoutes();
    ~HttpRoutes();
    HttpRoutes(const HttpRoutes&) = delete;
    HttpRoutes& operator=(const HttpRoutes&) = delete;

    HttpRoutes& Get(const std::string& pattern, Handler handler);
    HttpRoutes& Post(const std::string& pattern, Handler handler);
    HttpRoutes& Post(const std::string& pattern, HandlerWithContentReader handler);

    /// For POSTs of that path and content type whose bodies the connection holds; their answers are of that type.
    HttpRoutes& Whole(const std::string& path, std::string contentType, WholeHandler handler);

    /// Reads one request from the stream and answers it, writing all but a streamed answer's body.
    Answered serve(httplib::Stream& stream);
    /// Answers `request`, one whole request of head and body, by a whole route, adding the answer to `out`, as the
    /// library's writer would have written it. Nothing when no whole route takes it.
    std::optional<Answered> serveWhole(std::string_view request, const std::string& remoteAddress, std::string& out);
    /// Takes the next step of a whole answer that waits, and writes the answer to `out` as `serveWhole` does, unless
    /// it waits again.
    static Answered goOn(const WaitingAnswer& waiting, const WholeStep& step, std::string& out);

private:
    /// Writes a whole answer as the library's writer would have written it.
    static Answered writeWhole(std::string_view status, std::string_view type, bool askedToClose, bool close,
                               const WholeAnswer& answer, std::string& out);

    struct WholeRoute {
        std::string contentType;
        WholeHandler handler;
    };
    std::map<std::string, WholeRoute, std::less<>> _whole;
    class Processor;
    std::unique_ptr<Processor> _processor;
};

} // namespace qb::service
