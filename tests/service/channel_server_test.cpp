// The RTMP server's stop, clients that the service still holds after it, and what it knows of a client's address.
#include "service/channel/channel_server.h"
#include "support/blocking_channel.h"

#include <future>
#include <thread>

namespace qb::test {
namespace {

using service::ChannelClient;

/// A handler that waits until the test lets it go, as one waits for the store.
struct HeldHandler {
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<bool> finished = false;
};

TEST(ChannelServer, StopEndsEveryConnectionOnlyOnceItsHandlersHaveFinished) {
    HeldHandler held;
    std::atomic<int> gone = 0;
    auto server = std::make_unique<service::ChannelServer>(service::ChannelRules{
        .authenticate = [](const service::ChannelLogin& login) { return std::optional(login.userId); },
        .disconnected = [&](const ChannelClient&) { ++gone; },
    });
    server->addOperation("hold", [&](const ChannelClient&, const Value&) {
        held.entered.set_value();
        held.release.get_future().wait();
        held.finished = true;
        return Value(true);
    });
    const int port = server->listen("127.0.0.1", 0);
    BlockingChannel ann(port), bob(port);
    ASSERT_TRUE(ann.connect("qb", {1, "peer1", "proof"}) && bob.connect("qb", {2, "peer2", "proof"}));
    const ChannelClient bobOnServer = server->channelsOf(2).at(0);

    auto holding = std::async(std::launch::async, [&] { return ann.call("hold", {}); });
    held.entered.get_future().wait();
    auto stopping = std::async(std::launch::async, [&] {
        server->stop();
        return held.finished.load();
    });
    held.release.set_value();
    EXPECT_TRUE(stopping.get());
    EXPECT_EQ(gone, 2);
    EXPECT_TRUE(server->clients().empty());
    holding.get();

    // The rest of the service may still hold a client, and push to it, after the server has gone.
    server.reset();
    bobOnServer->send(RtmpMessage::control(RtmpControlEvent::PING, 0));
    bool answered = true;
    bobOnServer->invoke("anything", {}, [&](const std::optional<Value>& answer) { answered = answer.has_value(); });
    EXPECT_FALSE(answered);
    bobOnServer->close();
}

// A handler hands its answer to the loop from a worker while the loop may be just then looking for work; were that
// waking lost, the answer would wait until something came in, and a client that waits for an answer sends nothing.
// The calls go on past a stranger's deadline, until which the loop looks around a few times a second anyway.
TEST(ChannelServer, EveryAnswerLeavesAtOnceHoweverTheWorkerAndTheLoopMeet) {
    using Clock = std::chrono::steady_clock;
    constexpr auto CALLING = std::chrono::seconds(7);
    constexpr auto PROMPTLY = std::chrono::milliseconds(500);
    service::ChannelServer server(service::ChannelRules{
        .authenticate = [](const service::ChannelLogin& login) { return std::optional(login.userId); },
    });
    server.addOperation("echo", [](const ChannelClient&, const Value& arguments) { return arguments[0]; });
    const int port = server.listen("127.0.0.1", 0);

    std::atomic<bool> calling = true;
    int answered = 0;
    Clock::duration longestWait{};
    std::thread client([&] {
        BlockingChannel channel(port);
        if (!channel.connect("qb", {1, "peer1", "proof"}))
            return;
        for (; calling; ++answered) {
            const Clock::time_point asked = Clock::now();
            if (channel.call("echo", {answered}) != Value(answered))
                return;
            longestWait = std::max(longestWait, Clock::now() - asked);
        }
    });
    std::this_thread::sleep_for(CALLING);
    calling = false;
    // An answer that never left is given up with the connection.
    server.stop();
    client.join();
    EXPECT_GT(answered, 0);
    EXPECT_LT(longestWait, PROMPTLY);
}

// A peer is told where another listens by the address that its connection came from, which for IPv6 is its own and
// not the network that its connections are counted by.
TEST(ChannelServer, KnowsEachClientByItsOwnAddress) {
    for (const std::string host : {"127.0.0.1", "::1"}) {
        service::ChannelServer server(service::ChannelRules{
            .authenticate = [](const service::ChannelLogin& login) { return std::optional(login.userId); },
        });
        server.addOperation("whereAmI",
                            [](const ChannelClient& caller, const Value&) { return Value(caller->address()); });
        BlockingChannel channel(server.listen(host, 0), host);
        ASSERT_TRUE(channel.connect("qb", {1, "peer1", "proof"}));
        EXPECT_EQ(channel.call("whereAmI", {}), Value(host));
    }
}

} // namespace
} // namespace qb::test
