// The RTMP server's stop, clients that the service still holds after it, what it knows of a client's address, and how
// what is queued for a client leaves.
#include "base/text.h"
#include "service/channel/channel_connection.h"
#include "service/channel/channel_server.h"
#include "support/blocking_channel.h"

#include <cstddef>
#include <future>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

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

service::ChannelRules anyoneIsWhoHeSays() {
    return {.authenticate = [](const service::ChannelLogin& login) { return std::optional(login.userId); }};
}

bool waitFor(const std::function<bool()>& condition) {
    for (int tries = 0; tries < 1000 && !condition(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
}

// Whether the loop sends the queues of a turn in one system call, or one each.
enum class Sends { IN_ONE_CALL, EACH_ALONE };

struct SendsCase {
    const char* name;
    Sends sends;
};

constexpr SendsCase SENDS[] = {{"the turn's sends in one call", Sends::IN_ONE_CALL},
                               {"a call for each queue", Sends::EACH_ALONE}};

void useSends(service::ChannelServer& server, Sends sends) {
    if (sends == Sends::EACH_ALONE)
        server.sendEachQueueAlone();
}

void pushesLeaveWholeAndInTheirOrder(Sends sends) {
    constexpr int ROUNDS = 60;
    constexpr int LONGEST_BATCH = 150;
    // Together they stay within what a client may have queued, however slowly it reads.
    const std::string large(600 << 10, 'x');
    service::ChannelServer server(anyoneIsWhoHeSays());
    useSends(server, sends);
    const int port = server.listen("127.0.0.1", 0);
    BlockingChannel ann(port), bob(port);
    ASSERT_TRUE(ann.connect("qb", {1, "peer1", "proof"}) && bob.connect("qb", {2, "peer2", "proof"}));
    const ChannelClient annOnServer = server.channelsOf(1).at(0);
    const ChannelClient bobOnServer = server.channelsOf(2).at(0);

    // What each of the two hears from one thread, in its order.
    struct Heard {
        std::vector<int> ann, bob;
    };
    // Counts what it queues, or only what it would.
    const auto queue = [&](const std::string& name, bool send) {
        Heard heard;
        int number = 0;
        for (int round = 0; round < ROUNDS; ++round) {
            heard.ann.push_back(number);
            if (send)
                annOnServer->invoke(name, {number});
            ++number;
            std::vector<service::ChannelConnection::Invocation> batch;
            for (int index = 0; index < 1 + round * 7 % LONGEST_BATCH; ++index) {
                heard.ann.push_back(number);
                heard.bob.push_back(number);
                const Value padding(number % 700 == 0 ? large : std::string());
                batch.push_back(
                    service::ChannelConnection::invocation(name, {number++, padding}, annOnServer->encoding()));
            }
            if (send) {
                annOnServer->sendInvocations(batch);
                bobOnServer->sendInvocations(batch);
            }
        }
        return heard;
    };
    const auto read = [](BlockingChannel& channel, const std::string& name, const std::vector<int>& numbers) {
        std::vector<int> got;
        for (std::size_t index = 0; index < numbers.size(); ++index)
            got.push_back(static_cast<int>(channel.next(name).toNumber()));
        return got == numbers;
    };
    // Both threads queue the same.
    const Heard heard = queue("", false);
    auto annReads =
        std::async(std::launch::async, [&] { return read(ann, "first", heard.ann) && read(ann, "second", heard.ann); });
    auto bobReads =
        std::async(std::launch::async, [&] { return read(bob, "first", heard.bob) && read(bob, "second", heard.bob); });
    auto first = std::async(std::launch::async, queue, "first", true);
    auto second = std::async(std::launch::async, queue, "second", true);
    first.get();
    second.get();
    EXPECT_TRUE(annReads.get());
    EXPECT_TRUE(bobReads.get());
}

// Two threads queue at once while the loop sends, each for Ann pieces of her own and batches of pieces that Bob is
// sent as well; some batches are longer than one system call sends, and some pieces larger than the socket takes at
// once, so that a send stops in the middle of one. Each client reads each thread's pushes whole and in their order.
TEST(ChannelServer, PushesLeaveWholeAndInTheirOrderHoweverTheyAreQueued) {
    for (const SendsCase& sends : SENDS) {
        SCOPED_TRACE(sends.name);
        pushesLeaveWholeAndInTheirOrder(sends.sends);
    }
}

// Among the sends of one turn, more than one call takes, each client that reads hears all of his whole and in their
// order, though his queue is longer than one send takes; a client that has gone and reset his connection is dropped
// among them, and one that reads nothing until the end, whose socket is full, keeps what was queued for him.
TEST(ChannelServer, AFanOutToManyLeavesWholeAndInOrderBesideAGoneAndAStalledClient) {
    constexpr Id CLIENTS = 300;
    constexpr int ROUNDS = 3;
    constexpr int PIECES_A_ROUND = 100;
    constexpr std::size_t QUEUING_THREADS = 4;
    const std::string padding(100, 'p');
    for (const SendsCase& sends : SENDS) {
        SCOPED_TRACE(sends.name);
        service::ChannelServer server(anyoneIsWhoHeSays());
        useSends(server, sends.sends);
        server.limitConnectionsPerAddress(CLIENTS);
        const int port = server.listen("127.0.0.1", 0);
        std::vector<std::unique_ptr<BlockingChannel>> clients;
        for (Id user = 1; user <= CLIENTS; ++user) {
            clients.push_back(std::make_unique<BlockingChannel>(port));
            ASSERT_TRUE(clients.back()->connect("qb", {user, concat("peer", user), "proof"}));
        }
        const ChannelClient gone = server.channelsOf(1).at(0);
        const ChannelClient stalled = server.channelsOf(2).at(0);
        // What a client leaves unread when he closes makes his end a reset.
        gone->invoke("unread", {});
        ASSERT_TRUE(waitFor([&] { return gone->queuedBytes() == 0; }));
        clients[0].reset();
        stalled->invoke("large", {std::string(4 << 20, 'x')});

        std::vector<std::vector<service::ChannelConnection::Invocation>> batches(ROUNDS);
        int pushed = 0;
        for (auto& batch : batches)
            for (int piece = 0; piece < PIECES_A_ROUND; ++piece)
                batch.push_back(service::ChannelConnection::invocation("fan", {pushed++, padding}, gone->encoding()));
        // Several threads queue, each for its share of the clients, faster together than the loop sends.
        const std::vector<ChannelClient> channels = server.channels();
        std::vector<std::jthread> queuing;
        for (std::size_t thread = 0; thread < QUEUING_THREADS; ++thread)
            queuing.emplace_back([&, thread] {
                for (const auto& batch : batches)
                    for (std::size_t index = thread; index < channels.size(); index += QUEUING_THREADS)
                        channels[index]->sendInvocations(batch);
            });
        queuing.clear();
        EXPECT_TRUE(waitFor([&] { return server.channelsOf(1).empty(); }));
        EXPECT_EQ(clients[1]->next("large").text().size(), std::size_t{4 << 20});
        for (Id user = 2; user <= CLIENTS; ++user) {
            BlockingChannel& client = *clients[user - 1];
            int inOrder = 0;
            while (inOrder < pushed && client.next("fan").toNumber() == inOrder)
                ++inOrder;
            ASSERT_EQ(inOrder, pushed) << "user " << user;
        }
    }
}

/// From now on every thread of the process is refused the system call that hands a ring's work to the kernel, as a
/// sandbox that forbids it would refuse it.
bool refuseRingsFromNowOn() {
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_io_uring_enter, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = std::size(rules), .filter = rules};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program) == 0;
}

/// Pushes to two clients, half of them before the kernel refuses the ring and half after, and ends the process with
/// 0 when each client has heard all of his in their order.
[[noreturn]] void pushAcrossARefusalOfTheRing() {
    constexpr int PUSHES = 200;
    service::ChannelServer server(anyoneIsWhoHeSays());
    const int port = server.listen("127.0.0.1", 0);
    BlockingChannel ann(port), bob(port);
    if (!ann.connect("qb", {1, "peer1", "proof"}) || !bob.connect("qb", {2, "peer2", "proof"}))
        std::_Exit(1);
    const std::vector<ChannelClient> channels = server.channels();
    const auto pushAll = [&](int first, int last) {
        for (int pushed = first; pushed < last; ++pushed)
            for (const ChannelClient& channel : channels)
                channel->invoke("push", {pushed});
    };
    pushAll(0, PUSHES / 2);
    if (ann.next("push") != Value(0) || !refuseRingsFromNowOn())
        std::_Exit(2);
    pushAll(PUSHES / 2, PUSHES);
    for (BlockingChannel* client : {&ann, &bob})
        for (int pushed = client == &ann ? 1 : 0; pushed < PUSHES; ++pushed)
            if (client->next("push") != Value(pushed))
                std::_Exit(3);
    std::_Exit(0);
}

// The kernel may refuse the ring once the loop has been sending through it: the loop then sends each queue with a call
// of its own, and every client still hears all of his in their order. The refusal stays with the process, so the
// server runs in a process of its own.
TEST(ChannelServer, PushesStillLeaveInOrderWhenTheKernelRefusesTheRingMidway) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(pushAcrossARefusalOfTheRing(), testing::ExitedWithCode(0), "");
}

// A client that reads nothing is dropped once what is queued for it passes its bound, and what was queued goes with
// it, whether its pushes are its own or shared with others, large or many small ones, whose places in the queue are
// counted as well as their bytes; the others hear theirs.
TEST(ChannelServer, AClientThatReadsNothingIsDroppedOnceItsQueuePassesTheBound) {
    struct Case {
        const char* name;
        std::size_t pushSize;
        bool shared;
        int piecesAtOnce;
        // Far more than the kernel's buffers and the connection's queue hold together, or, for small pieces, sends
        // whose bytes come to half the bound, though what the pieces take to keep comes to several times it.
        int mostSends;
    };
    const Case cases[] = {
        {"large pieces of its own", 1 << 20, false, 1, 200},
        {"large shared pieces", 1 << 20, true, 1, 200},
        {"many small shared pieces", 0, true, 10'000, 30},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        service::ChannelServer server(anyoneIsWhoHeSays());
        const int port = server.listen("127.0.0.1", 0);
        BlockingChannel reader(port), stalled(port);
        ASSERT_TRUE(reader.connect("qb", {1, "peer1", "proof"}) && stalled.connect("qb", {2, "peer2", "proof"}));
        const ChannelClient readerOnServer = server.channelsOf(1).at(0);
        const ChannelClient behind = server.channelsOf(2).at(0);

        const std::string push(test.pushSize, 'x');
        int sent = 0;
        for (; sent < test.mostSends && !server.channelsOf(2).empty(); ++sent) {
            if (test.shared)
                behind->sendInvocations(std::vector(
                    test.piecesAtOnce, service::ChannelConnection::invocation("big", {push}, behind->encoding())));
            else
                behind->invoke("big", {push});
        }
        EXPECT_LT(sent, test.mostSends);
        EXPECT_TRUE(waitFor([&] { return server.channelsOf(2).empty() && behind->queuedBytes() == 0; }));
        readerOnServer->invoke("small", {"still here"});
        EXPECT_EQ(reader.next("small"), Value("still here"));
    }
}

} // namespace
} // namespace qb::test
