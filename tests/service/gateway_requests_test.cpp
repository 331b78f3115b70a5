#include "base/text.h"
#include "support/raw_connection.h"
#include "support/service_process.h"
#include "wire/remoting.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace qb::test {
namespace {

using namespace std::chrono_literals;

/// After which the service closes the connection, so that an exchange ends once everything before it is answered.
const std::string CLOSING = "GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

std::string callsOf(const std::vector<RemotingMessage>& calls) {
    return std::string(asText(encodeRemoting({calls})));
}

std::string call(const std::string& method, unsigned number = 1, const std::vector<Value>& arguments = {}) {
    return callsOf({RemotingMessage::call(method, number, arguments)});
}

/// A POST of remote calls, with these headers besides, its body's length given in its head.
std::string post(const std::string& body, const std::string& headers = {}, const std::string& version = "HTTP/1.1") {
    return concat("POST / ", version, "\r\nHost: 127.0.0.1\r\nContent-Type: ", REMOTING_CONTENT_TYPE,
                  "\r\nContent-Length: ", body.size(), "\r\n", headers, "\r\n", body);
}

/// The same, its body sent in chunks, which the service reads as they come rather than holding it whole.
std::string chunked(const std::string& body, const std::string& headers = {}, const std::string& version = "HTTP/1.1") {
    std::string chunks;
    for (std::size_t at = 0; at < body.size(); at += 7) {
        const std::string piece = body.substr(at, 7);
        char size[20];
        std::snprintf(size, sizeof size, "%zx", piece.size());
        chunks += concat(size, "\r\n", piece, "\r\n");
    }
    return concat("POST / ", version, "\r\nHost: 127.0.0.1\r\nContent-Type: ", REMOTING_CONTENT_TYPE,
                  "\r\nTransfer-Encoding: chunked\r\n", headers, "\r\n", chunks, "0\r\n\r\n");
}

struct Answer {
    int status = 0;
    std::string head;
    std::string body;
};

/// The answers in `heard`, in their order.
std::vector<Answer> answersIn(std::string heard) {
    std::vector<Answer> answers;
    while (!heard.empty()) {
        const std::size_t headEnd = heard.find("\r\n\r\n");
        if (headEnd == std::string::npos)
            break;
        Answer answer;
        answer.head = heard.substr(0, headEnd + 4);
        answer.status = std::stoi(answer.head.substr(9, 3));
        const std::size_t length = answer.head.find("Content-Length: ");
        const std::size_t size = length == std::string::npos ? 0 : std::stoul(answer.head.substr(length + 16));
        answer.body = heard.substr(headEnd + 4, size);
        heard.erase(0, headEnd + 4 + size);
        answers.push_back(std::move(answer));
    }
    return answers;
}

std::string heardFor(const ServiceProcess& service, const std::string& requests) {
    RawConnection connection(service.port("domain"), RawConnection::Tls::Version13);
    EXPECT_TRUE(connection.connected());
    const std::string heard = connection.exchange(requests, 20s);
    EXPECT_TRUE(connection.closedByService());
    return heard;
}

// The gateway reads a request whose body it holds whole on a short way of its own, and the others with the library's
// reader; a client gets the same bytes either way, the head's headers and their order included.
TEST(GatewayRequests, AnAnswerIsTheSameWhicheverWayItsRequestIsRead) {
    struct Case {
        std::string name;
        std::string body;
        std::string headers;
        std::string version = "HTTP/1.1";
    };
    const std::vector<Case> cases{
        {"a visitor's connection check", call("Service_Auth.checkConnection")},
        {"an unknown method", call("Service_None.nothing", 3)},
        {"a client's usual headers", call("Service_Auth.checkConnection"),
         "Connection: Keep-Alive\r\nAccept-Encoding: gzip, deflate\r\nUser-Agent: Mozilla/5.0\r\n"},
        {"a sign-off of a session that it ends", call("Service_Auth.logoff"), "Cookie: a=b; ZEZURO_DI=unknown\r\n"},
        {"a request that closes", call("Service_Auth.checkConnection"), "Connection: close\r\n"},
        {"one of HTTP/1.0", call("Service_Auth.checkConnection"), "", "HTTP/1.0"},
        {"one that asks to close in an escape", call("Service_Auth.checkConnection"), "Connection: clos%65\r\n"},
        // Answered once the password is checked, on the threads that hash, and on the short way without a worker.
        {"a wrong password", call("Service_Auth.login", 1, {"nobody@example.com", "wrong"})},
        {"calls after a password's check",
         callsOf({RemotingMessage::call("Service_Auth.login", 1, {"nobody2@example.com", "wrong"}),
                  RemotingMessage::call("Service_Auth.checkConnection", 2, {}),
                  RemotingMessage::call("Service_Auth.login", 3, {"nobody3@example.com", "wrong"})}),
         "Connection: close\r\n"},
    };
    ServiceProcess service;
    for (const Case& example : cases) {
        const std::string held = heardFor(service, post(example.body, example.headers, example.version) + CLOSING);
        const std::string streamed =
            heardFor(service, chunked(example.body, example.headers, example.version) + CLOSING);
        EXPECT_TRUE(held.starts_with("HTTP/1.1 200 OK\r\n")) << example.name << ": " << held.substr(0, 200);
        EXPECT_EQ(held, streamed) << example.name;
    }
    const std::vector<Answer> signedOff =
        answersIn(heardFor(service, post(call("Service_Auth.logoff"), "Cookie: ZEZURO_DI=unknown\r\n") + CLOSING));
    ASSERT_FALSE(signedOff.empty());
    EXPECT_TRUE(containsText(signedOff[0].head, "\r\nSet-Cookie: ZEZURO_DI=; Path=/; Secure; HttpOnly; Max-Age=0\r\n"))
        << signedOff[0].head;
}

// Requests that a client sends back to back on one connection, some spread over several TLS records and one that the
// gateway refuses after reading it, are answered each once, in the order they came.
TEST(GatewayRequests, RequestsSentBackToBackAreAnsweredInTheirOrder) {
    std::vector<RemotingMessage> tooMany;
    for (unsigned number = 1; number <= 17; ++number)
        tooMany.push_back(RemotingMessage::call("Service_Auth.checkConnection", number, {}));
    const std::string requests = concat(
        post(call("Service_Auth.checkConnection", 1)), post(call("Service_None.nothing", 2, {std::string(40000, 'x')})),
        post(callsOf(tooMany)), chunked(call("Service_Auth.checkConnection", 4)), post(call("Service_None.nothing", 5)),
        post(call("Service_Auth.checkConnection", 6), "Connection: close\r\n"), post(call("Service_None.nothing", 7)));

    ServiceProcess service;
    const std::vector<Answer> answers = answersIn(heardFor(service, requests));
    ASSERT_EQ(answers.size(), 6u);
    const std::vector<int> statuses{200, 200, 413, 200, 200, 200};
    for (std::size_t index = 0; index < answers.size(); ++index) {
        EXPECT_EQ(answers[index].status, statuses[index]) << index;
        if (answers[index].status != 200)
            continue;
        const RemotingPacket answered = decodeRemoting(asBytes(answers[index].body));
        ASSERT_EQ(answered.messages.size(), 1u);
        EXPECT_EQ(answered.messages[0].target, concat("/", index + 1, "/onResult"));
    }
    EXPECT_TRUE(containsText(answers[2].body, "too many calls")) << answers[2].body;
    EXPECT_TRUE(containsText(answers[5].head, "Connection: close")) << answers[5].head;
}

// Between its requests a kept connection rests with the workers, and the one that its next request wakes serves it: a
// request that comes whole, one whose head comes in pieces, one whose body the service reads as it comes. Silent past
// its keep-alive time, it is closed as any idle connection is.
TEST(GatewayRequests, AKeptConnectionServesEachNextRequestHoweverItComesAndEndsWhenIdle) {
    const std::string whole = post(call("Service_Auth.checkConnection", 1));
    const std::string inPieces = post(call("Service_Auth.checkConnection", 2));
    const std::vector<std::string> sends{whole, inPieces.substr(0, 20), inPieces.substr(20),
                                         chunked(call("Service_Auth.checkConnection", 3))};
    ServiceProcess service;
    RawConnection connection(service.port("domain"), RawConnection::Tls::Version13);
    ASSERT_TRUE(connection.connected());
    std::string heard;
    for (const std::string& sent : sends) {
        heard += connection.exchange(sent, 300ms);
        ASSERT_FALSE(connection.closedByService());
    }
    const std::vector<Answer> answers = answersIn(heard);
    ASSERT_EQ(answers.size(), 3u) << heard;
    for (std::size_t index = 0; index < answers.size(); ++index) {
        EXPECT_EQ(answers[index].status, 200) << index;
        const RemotingPacket answered = decodeRemoting(asBytes(answers[index].body));
        ASSERT_EQ(answered.messages.size(), 1u);
        EXPECT_EQ(answered.messages[0].target, concat("/", index + 1, "/onResult"));
    }

    const auto silentSince = std::chrono::steady_clock::now();
    EXPECT_EQ(connection.exchange("", 30s), "");
    EXPECT_TRUE(connection.closedByService());
    const auto silence = std::chrono::steady_clock::now() - silentSince;
    EXPECT_GT(silence, 19s);
    EXPECT_LT(silence, 25s);
}

} // namespace
} // namespace qb::test
