/*
 * Checks remoting calls over HTTP against a local TLS server whose handler chooses its reply by
 * the name of the called method. The fixture publishes the server's certificate through the
 * process-wide Deployment before it makes the gateway, and clears it afterwards. Caller turns a
 * result, a fault or a status into one line of text each, so that a test can compare outcomes and
 * count them.
 */
#include "platform/net/remote_connection.h"

#include "base/event_loop.h"
#include "platform/system/deployment.h"
#include "support/web_server.h"
#include "wire/remoting.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Echoes the arguments as the result unless the method name asks for something else.
void answerCall(const httplib::Request& request, httplib::Response& response) {
    const RemotingMessage call = decodeRemoting(asBytes(request.body)).messages.at(0);
    RemotingMessage answer = RemotingMessage::resultOf(call, call.body);
    if (call.target == "login")
        response.set_header("Set-Cookie", "session=7; Path=/; Secure; HttpOnly");
    else if (call.target == "cookie")
        answer.body = request.get_header_value("Cookie");
    else if (call.target == "fault")
        answer = RemotingMessage::faultOf(call, "no such method");
    else if (call.target == "misaddressed")
        answer.target = "/999/onResult";
    else if (call.target == "crash")
        response.status = 500;
    // The "crash" reply still has a well-formed body, so only its status 500 marks it as failed;
    // "garbage" is the reverse, a good status with a body that does not decode.
    response.body = call.target == "garbage" ? "<html>" : std::string(asText(encodeRemoting({{answer}})));
}

struct Caller : Object {
    void onResult(const Value& result) { outcomes.push_back("result " + result.text()); }
    void onFault(const Value& fault) { outcomes.push_back("fault " + fault.text()); }
    void onStatus(const Value& status) { outcomes.push_back(status["level"].text() + ' ' + status["code"].text()); }

    void start(const Ref<RemoteConnection>& connection, const std::string& method) {
        // Transport and format errors come as a status event and not as a fault, so the caller
        // listens for both.
        connection->on(RemoteConnection::NET_STATUS, this, &Caller::onStatus);
        connection->call(method, {"ann", 2.5}, {{this, &Caller::onResult}, {this, &Caller::onFault}});
    }

    std::vector<std::string> outcomes;
};

class RemoteConnectionTest : public testing::Test {
protected:
    RemoteConnectionTest() {
        server->Post("/", answerCall);
        Deployment::setCurrent({.certificate = server.certificate()});
        gateway = make<RemoteConnection>(server.url());
    }
    ~RemoteConnectionTest() override { Deployment::setCurrent({}); }

    // Waits for the outcome of one call. Nothing may be reported before start() returns, and one
    // call must give one outcome; at(0) throws if the wait ended with none.
    static std::string call(const Ref<RemoteConnection>& connection, const std::string& method) {
        const auto caller = make<Caller>();
        caller->start(connection, method);
        EXPECT_TRUE(caller->outcomes.empty());
        EventLoop::runUntil([&] { return !caller->outcomes.empty(); });
        EXPECT_EQ(caller->outcomes.size(), 1u);
        return caller->outcomes.at(0);
    }

    // Declared before gateway, so the fixture releases its gateway while the server still exists.
    test::WebServer server{test::WebServer::Security::TLS};
    Ref<RemoteConnection> gateway;
};

TEST_F(RemoteConnectionTest, EveryCallEndsInOneWayAndTheNextStillWorks) {
    EXPECT_EQ(call(gateway, "fault"), "fault no such method");
    EXPECT_EQ(call(gateway, "crash"), "error NetConnection.Call.Failed");
    EXPECT_EQ(call(gateway, "garbage"), "error NetConnection.Call.BadVersion");
    EXPECT_EQ(call(gateway, "misaddressed"), "error NetConnection.Call.BadVersion");
    // The same gateway has just failed four times. The two arguments come back as one list, whose
    // text is "ann,2.5".
    EXPECT_EQ(call(gateway, "echo"), "result ann,2.5");
    EXPECT_EQ(call(make<RemoteConnection>("https://127.0.0.1:1"), "echo"), "error NetConnection.Call.Failed");
    EXPECT_EQ(call(make<RemoteConnection>("http://127.0.0.1:1"), "echo"), "error NetConnection.Connect.Failed");
}

TEST_F(RemoteConnectionTest, TheCookieBelongsToOneConnectionUntilItCloses) {
    call(gateway, "login");
    // Only name and value return to the server, without the attributes. The cookie is marked
    // Secure, which fits the TLS server.
    EXPECT_EQ(call(gateway, "cookie"), "result session=7");
    EXPECT_EQ(call(make<RemoteConnection>(server.url()), "cookie"), "result ");

    const auto abandoned = make<Caller>();
    // This call is still under way when close() runs. The next call runs the event loop, which
    // gives a late answer the chance to show up in outcomes.
    abandoned->start(gateway, "echo");
    gateway->close();
    EXPECT_EQ(call(gateway, "cookie"), "result ");
    EXPECT_TRUE(abandoned->outcomes.empty());
}

TEST_F(RemoteConnectionTest, ACallKeepsItsCallerAliveUntilTheAnswer) {
    auto caller = make<Caller>();
    const Weak<Caller> watched = caller;
    // Moves the fixture's reference into a temporary, so after this and the next line the pending
    // call is what keeps the caller alive.
    caller->start(std::exchange(gateway, {}), "echo");
    caller = {};
    EXPECT_TRUE(watched);
    EXPECT_TRUE(EventLoop::runUntil([&] { return watched.destroyed(); }));
}

} // namespace
} // namespace qb
