#include "base/text.h"
#include "service/http/held_request.h"
#include "service/http/http_routes.h"
#include "service/http/request_start.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qb::service {
namespace {

constexpr std::size_t LARGEST_HELD = 100;

TEST(RequestStart, HoldsHeadsAndSmallBodiesOfKnownLength) {
    const std::string get = "GET /a HTTP/1.1\r\nHost: h\r\n\r\n";
    const std::string post = "POST / HTTP/1.1\r\nHost: h\r\n";
    struct Case {
        std::string input;
        std::optional<RequestStart> expected;
    };
    const std::vector<Case> cases{
        {"GET /a HTTP/1.1\r\nHost: h\r\n", std::nullopt},
        {get, RequestStart{get.size(), false}},
        // The next request, sent back to back, is not this one's body.
        {get + "GET /b", RequestStart{get.size(), false}},
        {"GET / HTTP/1.0\n\nrest", RequestStart{16, false}},
        {post + "content-LENGTH:  40 \r\n\r\n", RequestStart{post.size() + 24 + 40, false}},
        {post + "Content-Length: 101\r\n\r\n", RequestStart{post.size() + 23, true}},
        {post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n", RequestStart{post.size() + 40, true}},
        {post + "Content-Length: -5\r\n\r\n", RequestStart{post.size() + 22, true}},
        {post + "Content-Length: 99999999999999999999999\r\n\r\n", RequestStart{post.size() + 43, true}},
        {post + "Transfer-Encoding: chunked\r\n\r\n", RequestStart{post.size() + 30, true}},
        {post + "Content-Length: 5\r\nExpect: 100-continue\r\n\r\n", RequestStart{post.size() + 43, true}},
        // A header line that names one of them in its value decides nothing.
        {post + "X-Note: Content-Length: 5\r\nContent-Length: 0\r\n\r\n", RequestStart{post.size() + 48, false}},
        // The request reader reads these to the end of the connection, and so must a reader of streamed bodies.
        {post + "\r\n", RequestStart{post.size() + 2, true}},
        {post + "Content-Length : 5\r\n\r\n", RequestStart{post.size() + 22, true}},
        {"DELETE / HTTP/1.1\r\n\r\n", RequestStart{21, true}},
    };
    for (const Case& example : cases) {
        const std::optional<RequestStart> start = requestStart(example.input, LARGEST_HELD);
        ASSERT_EQ(start.has_value(), example.expected.has_value()) << example.input;
        if (!start)
            continue;
        EXPECT_EQ(start->held, example.expected->held) << example.input;
        EXPECT_EQ(start->streamsBody, example.expected->streamsBody) << example.input;
    }
}

// What the gateway takes on its short way, and what it leaves to the library's reader, which answers those otherwise
// than a route would or refuses them.
TEST(HeldRequest, TakesOnlyPlainPostsOfTheLengthTheyGive) {
    const std::string head = "POST / HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-amf\r\n";
    const auto with = [&](const std::string& headers, const std::string& body = "12345") {
        return concat(head, headers, "Content-Length: ", body.size(), "\r\n\r\n", body);
    };
    struct Case {
        std::string request;
        bool taken;
    };
    const std::vector<Case> cases{
        {with(""), true},
        {with("connection:   close\r\nCOOKIE: a=b\r\n"), true},
        {"POST /bucket HTTP/1.0\r\nContent-Length: 2\r\n\r\nab", true},
        {"GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", false},
        {"POST /?a=b HTTP/1.1\r\nContent-Length: 0\r\n\r\n", false},
        {"POST /%2F HTTP/1.1\r\nContent-Length: 0\r\n\r\n", false},
        {"POST / HTTP/2\r\nContent-Length: 0\r\n\r\n", false},
        {"POST / HTTP/1.1\nContent-Length: 0\n\n", false},
        {with("Range: bytes=0-3\r\n"), false},
        {with("Content-Encoding: gzip\r\n"), false},
        {with("Cookie: a=b\r\nCookie: c=d\r\n"), false},
        {with("Connection: close \r\n"), false},
        {with("Bad Name: x\r\n"), false},
        {with("X-Long: " + std::string(8200, 'a') + "\r\n"), false},
        // The library's reader counts a line's CRLF against its limit.
        {with("X-Long: " + std::string(8182, 'a') + "\r\n"), true},
        {with("X-Long: " + std::string(8183, 'a') + "\r\n"), false},
        // It decodes escapes in the values of headers.
        {with("Cookie: ZEZURO_DI=%61b\r\n"), false},
        {with("Connection: clos%65\r\n"), false},
        {with("X-Other: 100%\r\n"), true},
        {with("Content-Length: 5\r\n"), false},
        {concat(head, "Content-Length: 4\r\n\r\n12345"), false},
        {concat(head, "\r\n"), false},
    };
    for (const Case& example : cases)
        EXPECT_EQ(heldRequest(example.request).has_value(), example.taken) << example.request.substr(0, 120);

    const std::string request = with("Cookie:  ZEZURO_DI=s\r\nConnection: close\r\n", "body");
    const std::optional<HeldRequest> held = heldRequest(request);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->target, "/");
    EXPECT_EQ(held->contentType, "application/x-amf");
    EXPECT_EQ(held->cookie, "ZEZURO_DI=s");
    EXPECT_EQ(held->connection, "close");
    EXPECT_EQ(held->body, "body");
    EXPECT_FALSE(held->http10);
}

// Its calls may have been made, so a request whose whole route fails is not read again by the library: it is answered
// as the library answers a route that fails, and the service goes on.
TEST(HeldRequest, OneWhoseRouteFailsIsRefusedAsTheLibraryRefusesIt) {
    HttpRoutes routes;
    routes.Whole("/", "application/x-amf", [](const HttpRoutes::WholeRequest&, HttpRoutes::WholeAnswer&) -> bool {
        throw std::runtime_error("an answer that cannot be written");
    });
    std::string out;
    std::optional<HttpRoutes::Answered> answered;
    EXPECT_NO_THROW(
        answered = routes.serveWhole(
            "POST / HTTP/1.1\r\nContent-Type: application/x-amf\r\nContent-Length: 2\r\n\r\nab", "1.2.3.4", out));
    ASSERT_TRUE(answered);
    EXPECT_TRUE(answered->keepOpen);
    EXPECT_TRUE(out.starts_with("HTTP/1.1 500 Internal Server Error\r\n")) << out;
    EXPECT_TRUE(out.ends_with("\r\n\r\nThe service could not complete the request.")) << out;
}

} // namespace
} // namespace qb::service
