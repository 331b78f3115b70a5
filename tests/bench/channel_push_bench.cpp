// What the channel's loop spends on each push that it sends: a fan-out to 200 channels on loopback, one after the
// other, as a write of a busy project tells its members. On loopback the kernel delivers to the client, and wakes it,
// within the sender's system call, so that about half of the figure is the clients' and not the service's.
#include "base/text.h"
#include "bench/figure.h"
#include "service/channel/channel_connection.h"
#include "service/channel/channel_server.h"
#include "support/blocking_channel.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace qb::bench {
namespace {

constexpr int CHANNELS = 200;
constexpr int FAN_OUTS = 300;
/// Between fan-outs, so that each connection's push leaves on its own, as in the mix.
constexpr auto PAUSE = std::chrono::milliseconds(2);
constexpr double NANOSECONDS_IN_MICROSECOND = 1000;

/// The processor time of this process's thread of that name, in nanoseconds.
double threadNanoseconds(const std::string& name) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        if (comm != name)
            continue;
        double nanoseconds = 0;
        std::ifstream(task.path() / "schedstat") >> nanoseconds;
        return nanoseconds;
    }
    throw std::runtime_error(concat("no thread named ", name));
}

double loopMicrosecondsPerPush() {
    service::ChannelServer server(
        {.authenticate = [](const service::ChannelLogin& login) { return std::optional(login.userId); }});
    const int port = server.listen("127.0.0.1", 0);
    std::vector<std::unique_ptr<test::BlockingChannel>> clients;
    for (Id user = 1; user <= CHANNELS; ++user) {
        clients.push_back(std::make_unique<test::BlockingChannel>(port));
        if (!clients.back()->connect("qb", {user, concat("peer", user), "proof"}))
            throw std::runtime_error("a channel did not connect");
    }
    const std::vector<service::ChannelClient> channels = server.channels();
    std::vector<std::jthread> readers;
    for (const auto& client : clients)
        readers.emplace_back([&client = *client] {
            for (int pushed = 0; pushed < FAN_OUTS; ++pushed)
                client.next("serverNotifier");
        });
    const double before = threadNanoseconds("channel-loop");
    for (int pushed = 0; pushed < FAN_OUTS; ++pushed) {
        const auto push = service::ChannelConnection::invocation(
            "serverNotifier", {Value::record({{"notification", "serverNotifier"}, {"number", pushed}})},
            channels.front()->encoding());
        for (const service::ChannelClient& channel : channels)
            channel->sendInvocations(std::span(&push, 1));
        std::this_thread::sleep_for(PAUSE);
    }
    readers.clear();
    return (threadNanoseconds("channel-loop") - before) / (FAN_OUTS * CHANNELS) / NANOSECONDS_IN_MICROSECOND;
}

const Figure PUSH("channel_loop_us_per_push", 20, loopMicrosecondsPerPush);

} // namespace
} // namespace qb::bench
