// The paths that one HTTP port answers, and the reading and answering of one request on a connection.
#pragma once

#include <httplib.h>

#include <memory>

namespace qb::service {

class HttpRoutes {
public:
    using Handler = httplib::Server::Handler;
    using HandlerWithContentReader = httplib::Server::HandlerWithContentReader;

    /// How a connection goes on after one request.
    struct Answered {
        bool keepOpen = false;
        /// The part of a streamed answer that is still to be written, which the connection writes as its socket
        /// drains, so that a reader who pauses holds no thread.
        httplib::ContentProvider rest;
        std::size_t offset = 0;
        std::size_t length = 0;
    };

    HttpRoutes();
    ~HttpRoutes();
    HttpRoutes(const HttpRoutes&) = delete;
    HttpRoutes& operator=(const HttpRoutes&) = delete;

    HttpRoutes& Get(const std::string& pattern, Handler handler);
    HttpRoutes& Post(const std::string& pattern, Handler handler);
    HttpRoutes& Post(const std::string& pattern, HandlerWithContentReader handler);

    /// Reads one request from the stream and answers it, writing all but a streamed answer's body.
    Answered serve(httplib::Stream& stream);

private:
    class Processor;
    std::unique_ptr<Processor> _processor;
};

} // namespace qb::service
