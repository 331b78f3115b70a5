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

} // namespace
} // namespace qb::service
