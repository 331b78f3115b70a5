/*
 * Feeds byte strings to an HttpAnswerReader with no network involved and checks what it makes of
 * them. A table holds the answers and the expected results; one test runs each row through a new
 * reader, asks whether the answer is complete, then reports the connection's end and asks again.
 * The order matters, since an answer framed by the close becomes complete only with that last
 * step. A second test covers header lookup and the cap on the kept body.
 */
#include "platform/net/http_answer_reader.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

struct Case {
    const char* name;
    std::string bytes;
    /// What the reader makes of the bytes and then of the connection's end.
    bool sensible;
    // True only where the answer marks its own end: by a length, a last chunk, or a status such as
    // 204 that has no body.
    bool completeBeforeClose;
    bool completeAfterClose;
    // Stays 0 while the head is unfinished, as in "head only so far".
    int status;
    std::string body;
};

std::string times(std::string_view piece, int count) {
    std::string all;
    for (int index = 0; index < count; ++index)
        all += piece;
    return all;
}

/// The head of an answer with a body of two bytes, `bytes` long with its closing blank line.
std::string headOf(std::size_t bytes) {
    const std::string start = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Big: ";
    const std::string end = "\r\n\r\n";
    // The fixed parts take 43 and 4 bytes, so a head of 65536 gets 65489 filler bytes. A size
    // below 47 would wrap around, as the subtraction is unsigned.
    return start + std::string(bytes - start.size() - end.size(), 'b') + end;
}

// Chunk sizes are hexadecimal: "A" announces ten bytes. The large head and its trailers exceed 64
// KiB only when added together and must pass, while 75000 bytes of interim answers or 80000 of
// trailers must be refused.
const Case CASES[] = {
    {"length", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK", true, true, true, 200, "OK"},
    {"bytes after the body", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOKmore", true, true, true, 200, "OK"},
    {"length cut short", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nOK", true, false, false, 200, "OK"},
    {"chunks",
     "HTTP/1.1 201 Created\r\nTransfer-Encoding: chunked\r\n\r\n2;x=y\r\nab\r\nA\r\n0123456789\r\n0\r\nT: 1\r\n\r\n",
     true, true, true, 201, "ab0123456789"},
    {"chunks cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nab", true, false, false, 200, "ab"},
    {"until the end", "HTTP/1.0 403 Forbidden\r\nServer: x\r\n\r\nwhy", true, false, true, 403, "why"},
    {"interim first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n", true, true, true, 204, ""},
    {"head only so far", "HTTP/1.1 200 OK\r\nContent-Le", true, false, false, 0, ""},
    {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, false, false, 0, ""},
    {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, false, false, 200, ""},
    {"bad chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, false, false, 200, ""},
    {"header without colon", "HTTP/1.1 200 OK\r\nnonsense\r\n\r\n", false, false, false, 200, ""},
    {"a large head between an interim answer and trailers",
     "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-Big: " + std::string(60000, 'b') +
         "\r\n\r\n2\r\nOK\r\n0\r\nX-Trailer: " + std::string(8000, 't') + "\r\n\r\n",
     true, true, true, 200, "OK"},
    // The limit of a head holds however the connection splits it, to the byte.
    {"a head at its limit", headOf(64 << 10) + "OK", true, true, true, 200, "OK"},
    {"a head a byte beyond its limit", headOf((64 << 10) + 1) + "OK", false, false, false, 0, ""},
    {"a head far beyond its limit", headOf(70000) + "OK", false, false, false, 0, ""},
    // A server that never gets to the end must not hold the connection for ever.
    {"interim answers without end", times("HTTP/1.1 100 Continue\r\n\r\n", 3000) + "HTTP/1.1 204 No Content\r\n\r\n",
     false, false, false, 0, ""},
    {"trailers without end",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n" + times("X-Trailer: 1234567\r\n", 4000) + "\r\n",
     false, false, false, 200, ""},
};

// Every case is fed whole and a byte at a time: a connection splits an answer anywhere.
TEST(HttpAnswerReaderTest, ReadsAnswersFramedEachWay) {
    for (const Case& c : CASES) {
        for (const bool byteByByte : {false, true}) {
            HttpAnswerReader reader(1 << 20);
            bool sensible = true;
            // The call stands before the && so that bytes after a refusal are still fed, and a
            // later success cannot hide that refusal.
            if (byteByByte)
                for (const char byte : c.bytes)
                    sensible = reader.add({&byte, 1}) && sensible;
            else
                sensible = reader.add(c.bytes);
            const std::string context = std::string(c.name) + (byteByByte ? ", a byte at a time" : "");
            EXPECT_EQ(sensible, c.sensible) << context;
            EXPECT_EQ(reader.complete(), c.completeBeforeClose) << context;
            EXPECT_EQ(reader.closed(), c.completeAfterClose) << context;
            // The status and body given in rows that are not sensible are therefore never
            // compared.
            if (!c.sensible)
                continue;
            EXPECT_EQ(reader.answer().status, c.status) << context;
            EXPECT_EQ(reader.answer().body, c.body) << context;
        }
    }
}

TEST(HttpAnswerReaderTest, KeepsHeadersAndNoMoreOfTheBodyThanAllowed) {
    HttpAnswerReader reader(4);
    // The value has blanks on both sides, which must be dropped, while its quotes stay.
    ASSERT_TRUE(reader.add("HTTP/1.1 200 OK\r\nETag:  \"7\" \r\nContent-Length: 10\r\n\r\n0123456789"));
    EXPECT_TRUE(reader.complete());
    EXPECT_EQ(reader.answer().header("etag"), "\"7\"");
    EXPECT_EQ(reader.answer().body, "0123");
    // Counts what arrived, not the four bytes kept.
    EXPECT_EQ(reader.bodyBytes(), 10);
    EXPECT_TRUE(reader.overflowed());
}

} // namespace
} // namespace qb
