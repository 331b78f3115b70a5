/*
 * Drives a client connection over a real loopback socket while the test itself plays the RTMP
 * server. A test calls establish() for a working link, or connect() and accept() apart to break it
 * early; receive() then decodes the client's commands, and send() or write() answers with
 * well-formed or raw bytes. The probe collects the status codes that the client hears.
 */
#include "base/text.h"
#include "support/net_probes.h"
#include "wire/rtmp/session.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace qb {
namespace {

using test::ConnectionProbe;
using testing::IsEmpty;

/// A server that a test plays by hand, against one client.
class NetConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        address = concat("rtmp://127.0.0.1:", server.serverPort(), "/qb");
    }

    void accept() {
        ASSERT_TRUE(EventLoop::runUntil([&] { return server.hasPendingConnections(); }));
        socket = server.nextPendingConnection();
        // Each accepted socket gets a fresh session, so a second establish() in one test carries
        // over no half-read input.
        session.emplace(RtmpSession::Role::SERVER, 1 << 20, [this](const Bytes& bytes) { write(bytes); });
    }

    void establish() {
        client->connect(address);
        accept();
        send(receive().result(nullptr));
        ASSERT_TRUE(client->hears(RtmpStatus::CONNECT_SUCCESS));
    }

    RtmpCommand receive() {
        std::optional<RtmpMessage> message;
        // The bytes read may hold no message or only part of one, hence the repeated attempts. If
        // the wait ends without one, value() throws and the test fails.
        EventLoop::runUntil([&] {
            session->receive(asBytes(socket->readAll().toStdString()));
            return (message = session->next()).has_value();
        });
        return RtmpCommand::fromMessage(message.value());
    }

    void write(ByteView bytes) { socket->write(asText(bytes).data(), static_cast<qint64>(bytes.size())); }
    void send(const RtmpCommand& command) { write(encodeChunks(command.toMessage())); }

    QTcpServer server;
    QTcpSocket* socket = nullptr;
    std::optional<RtmpSession> session;
    std::string address;
    Ref<ConnectionProbe> client = make<ConnectionProbe>();
};

TEST_F(NetConnectionTest, WhatNeverCameUpFailsOnce) {
    client->connect(address);
    accept();
    write(asBytes("HTTP/1.1 400 Bad Request"));
    EXPECT_TRUE(client->hears(RtmpStatus::CONNECT_FAILED));

    server.close();
    for (const std::string& unusable : {address, std::string("https://127.0.0.1/qb"), std::string("rtmp://")}) {
        client->connect(unusable);
        // Empty at this point shows that the last failure was not reported twice and that
        // connect() reports nothing before it returns.
        EXPECT_THAT(client->codes, IsEmpty());
        EXPECT_TRUE(client->hears(RtmpStatus::CONNECT_FAILED)) << unusable;
    }
    EXPECT_EQ(client->ask("anything").text(), RtmpStatus::CALL_FAILED);
    EXPECT_THAT(client->codes, IsEmpty());
}

TEST_F(NetConnectionTest, MalformedInputClosesTheLinkFailsItsCallsAndAllowsAnother) {
    establish();
    // The chunk framing is valid and only the command body is malformed, so the failure comes from
    // decoding the message.
    write(encodeChunks({RtmpType::COMMAND, 0, 0, {2, 0, 9}}));
    EXPECT_EQ(client->ask("underWay").text(), RtmpStatus::CALL_FAILED);
    EXPECT_TRUE(client->hears(RtmpStatus::CONNECT_CLOSED));
    EXPECT_FALSE(client->connected());
    establish();
}

TEST_F(NetConnectionTest, AStreamClosedWhileItOpensIsGivenBack) {
    establish();
    // The temporary reference ends with this statement, before the server has answered. The id 7
    // that arrives later has no user, so the client must send it back.
    make<NetStream>(client)->publish("brief");
    send(receive().result(7));
    const RtmpCommand next = receive();
    EXPECT_EQ(next.name, RtmpCommand::DELETE_STREAM);
    EXPECT_EQ(next.arguments, Value::list({7}));
}

TEST_F(NetConnectionTest, AnOperationMayDropItsConnectionAndNothingMoreIsHeard) {
    establish();
    int pushes = 0;
    // The handler drops the test's reference to the connection while that connection is still
    // delivering a command; the second push must then go unheard.
    client->client().add("push", client.get(), [&] {
        ++pushes;
        client = nullptr;
    });
    send({"push"});
    send({"push"});
    EXPECT_TRUE(EventLoop::runUntil([&] { return socket->state() == QTcpSocket::UnconnectedState; }));
    EXPECT_EQ(pushes, 1);
}

} // namespace
} // namespace qb
