/*
 * Runs an RTMP server inside the test process and gives tests the clients to try it with. The
 * stage hands the server its rules as callbacks, which use the stage's public atomics, so a test
 * can alter a rule or watch its effect while the server runs. The server begins to listen when an
 * address is first asked for. Connecting then waits until the client hears of success, and records
 * a test failure if it does not.
 */
#pragma once

#include "base/text.h"
#include "service/channel/channel_server.h"
#include "support/net_probes.h"

#include <atomic>

namespace qb::test {

/// The service's RTMP server under simple rules: a user's proof is "proof" and their token "token", followed by their
/// id; everyone but the outsider may publish and play.
class ChannelStage {
public:
    ChannelStage() {
        server.addOperation("echo", [](const service::ChannelClient& caller, const Value& arguments) {
            return Value::list({caller->userId(), arguments[0]});
        });
    }

    // Port 0 lets the system choose a free one; keeping it makes later calls return the same port
    // rather than listen again. Until the first call nothing listens, which leaves a test room to
    // add operations.
    int port() { return _port ? _port : _port = server.listen("127.0.0.1", 0); }
    std::string address(const std::string& path) { return concat("rtmp://127.0.0.1:", port(), "/", path); }
    std::string introduction() { return concat("rtmfp://127.0.0.1:", port(), "/peers"); }

    static std::string proofOf(Id user) { return concat("proof", user); }
    Ref<ConnectionProbe> connect(Id user, const std::string& application = "qb") {
        return open(address(application), {concat(user), "peer", proofOf(user)});
    }
    Ref<ConnectionProbe> connectPeer(Id user) { return open(introduction(), {"key", concat(user), proofOf(user)}); }

    static Ref<ConnectionProbe> open(const std::string& address, const std::vector<Value>& arguments = {}) {
        const auto connection = make<ConnectionProbe>();
        connection->connect(address, arguments);
        EXPECT_TRUE(connection->hears(RtmpStatus::CONNECT_SUCCESS)) << address;
        return connection;
    }

    // Atomic, as the rules read it on the server's threads while a test may set it.
    std::atomic<Id> outsider = 9;
    std::atomic<int> online = 0;
    /// Who has asked to play most recently.
    std::atomic<Id> lastPlayer = 0;

private:
    int _port = 0;

    service::ChannelRules rules() {
        return {
            .authenticate = [](const service::ChannelLogin& login) -> std::optional<Id> {
                // Such a token decides alone, without a look at the proof: "token7" gives user 7.
                // Otherwise the proof must match the id claimed, as "proof7" does for 7.
                if (login.token.starts_with("token"))
                    return Value(login.token.substr(5)).toId();
                return login.proof == proofOf(login.userId) ? std::optional(login.userId) : std::nullopt;
            },
            .connected = [this](const auto&) { ++online; },
            .disconnected = [this](const auto&) { --online; },
            .mayPublish = [this](const auto& client, const auto&) { return client->userId() != outsider; },
            .mayPlay = [this](const auto& client, const auto&) { return (lastPlayer = client->userId()) != outsider; },
            .mayLocate = [](const auto&, const auto&) { return true; },
        };
    }

public:
    /// Last, since its threads use the members above.
    service::ChannelServer server{rules()};
};

inline Ref<StreamProbe> publishing(const Ref<NetConnection>& connection, const std::string& name,
                                   std::string_view peerID = NetStream::CONNECT_TO_SERVER) {
    const auto stream = make<StreamProbe>(connection, peerID);
    stream->publish(name);
    return stream;
}

inline Ref<StreamProbe> playing(const Ref<NetConnection>& connection, const std::string& name,
                                std::string_view peerID = NetStream::CONNECT_TO_SERVER) {
    const auto stream = make<StreamProbe>(connection, peerID);
    stream->play(name);
    return stream;
}

} // namespace qb::test
