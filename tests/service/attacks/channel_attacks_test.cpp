// Strangers on the RTMP port: those who never finish the handshake, and those who open more than one address's share.
#include "base/text.h"
#include "service/system/descriptor.h"
#include "support/service_client.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <chrono>

namespace qb::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t HANDSHAKE_SIZE = 1536;
constexpr std::uint8_t RTMP_VERSION = 3;
/// What the service answers a whole greeting with: its own greeting and the echo of the client's.
constexpr std::size_t HANDSHAKE_ANSWER = 1 + 2 * HANDSHAKE_SIZE;
/// Well past the few seconds that a stranger is given.
constexpr auto STRANGERS_GONE = 12s;
constexpr auto PROMPTLY = 2s;
constexpr auto PATIENCE = 10s;

/// A blocking TCP connection to the service's RTMP port from one of the many addresses of loopback.
service::Descriptor connectFrom(const std::string& source, int port) {
    service::Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in local{.sin_family = AF_INET};
    ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    const sockaddr_in remote{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0)
        throw std::runtime_error(concat("cannot connect from ", source, ": ", std::strerror(errno)));
    return socket;
}

void sendAll(const service::Descriptor& socket, const Bytes& bytes) {
    ASSERT_EQ(::send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

/// The version and the first `size` bytes of the client's greeting.
Bytes greeting(std::size_t size) {
    Bytes bytes(1 + size);
    bytes[0] = RTMP_VERSION;
    return bytes;
}

/// Reads until `count` bytes have come; fewer when the service closed the connection first or took too long.
std::size_t receive(const service::Descriptor& socket, std::size_t count) {
    std::size_t received = 0;
    const Clock::time_point deadline = Clock::now() + PATIENCE;
    std::uint8_t bytes[4096];
    while (received < count && Clock::now() < deadline) {
        pollfd readable{socket.get(), POLLIN, 0};
        if (::poll(&readable, 1, 100) <= 0)
            continue;
        const ssize_t got = ::recv(socket.get(), bytes, std::min(sizeof bytes, count - received), 0);
        if (got <= 0)
            break;
        received += static_cast<std::size_t>(got);
    }
    return received;
}

/// Whether the service has closed it: it reads as ended, within a moment.
bool closedByService(const service::Descriptor& socket) {
    pollfd readable{socket.get(), POLLIN, 0};
    std::uint8_t byte = 0;
    return ::poll(&readable, 1, 2000) > 0 && ::recv(socket.get(), &byte, 1, MSG_DONTWAIT) <= 0;
}

/// Waits until the service has ended every one of them, or the time is up. Returns how many it left open.
std::size_t awaitAllClosed(std::vector<service::Descriptor>& sockets, Clock::duration patience) {
    const Clock::time_point deadline = Clock::now() + patience;
    std::vector<pollfd> open;
    for (const service::Descriptor& socket : sockets)
        open.push_back({socket.get(), POLLIN, 0});
    while (!open.empty() && Clock::now() < deadline) {
        if (::poll(open.data(), open.size(), 100) <= 0)
            continue;
        std::erase_if(open, [](const pollfd& watched) {
            std::uint8_t bytes[4096];
            return (watched.revents & (POLLIN | POLLHUP | POLLERR)) &&
                   ::recv(watched.fd, bytes, sizeof bytes, MSG_DONTWAIT) <= 0;
        });
        for (pollfd& watched : open)
            watched.revents = 0;
    }
    return open.size();
}

void allowDescriptors(rlim_t wanted) {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min(std::max(limit.rlim_cur, wanted), limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ASSERT_GE(limit.rlim_cur, wanted);
}

std::string loopback(int host) {
    return concat("127.0.0.", host);
}

TEST(ServiceAttacks, StrangersWhoNeverFinishTheirHandshakeLockNobodyOutOfTheChannel) {
    constexpr int SILENT_ADDRESSES = 11;
    constexpr int SILENT_EACH = 100;
    constexpr int STALLED = 100;
    allowDescriptors(2 * (SILENT_ADDRESSES * SILENT_EACH + 2 * STALLED) + 256);
    ServiceProcess service;
    const Team team = service.addTeam();
    const int port = service.port("rtmp");
    ServiceClient bob(service);
    bob.signIn(team.b);

    std::vector<service::Descriptor> strangers;
    for (int address = 0; address < SILENT_ADDRESSES; ++address)
        for (int index = 0; index < SILENT_EACH; ++index)
            strangers.push_back(connectFrom(loopback(10 + address), port));
    // Some stop inside their greeting, and some after the service's answer, before the last part of theirs.
    for (int index = 0; index < STALLED; ++index) {
        strangers.push_back(connectFrom(loopback(30), port));
        sendAll(strangers.back(), greeting(HANDSHAKE_SIZE / 2));
        strangers.push_back(connectFrom(loopback(31), port));
        sendAll(strangers.back(), greeting(HANDSHAKE_SIZE));
    }

    const Clock::time_point start = Clock::now();
    ServiceClient ann(service, team.a);
    EXPECT_EQ(ann.operate("getUserStatus", {concat(team.b.id)}).value()["status"], Value(false));
    ASSERT_TRUE(bob.connect());
    EXPECT_EQ(ann.next("userStatusChanged")["user"].toId(), team.b.id);
    EXPECT_LT(Clock::now() - start, PROMPTLY);

    EXPECT_EQ(awaitAllClosed(strangers, STRANGERS_GONE), 0U);
    EXPECT_EQ(ann.operate("getUserStatus", {concat(team.b.id)}).value()["status"], Value(true));
}

TEST(ServiceAttacks, AnAddressBeyondItsShareOfChannelConnectionsIsRefusedAndHarmsNoOther) {
    constexpr int SHARE = 20;
    ServiceProcess service({"--rtmp-per-address", concat(SHARE)});
    const Team team = service.addTeam();
    const int port = service.port("rtmp");

    std::vector<service::Descriptor> admitted;
    for (int index = 0; index < SHARE; ++index) {
        admitted.push_back(connectFrom(loopback(40), port));
        sendAll(admitted.back(), greeting(HANDSHAKE_SIZE));
        ASSERT_EQ(receive(admitted.back(), HANDSHAKE_ANSWER), HANDSHAKE_ANSWER);
    }
    for (int extra = 0; extra < 3; ++extra)
        EXPECT_TRUE(closedByService(connectFrom(loopback(40), port)));

    ServiceClient ann(service, team.a);
    EXPECT_TRUE(ann.operate("getUserStatus", {concat(team.b.id)}).has_value());

    // A slot that its holder gives up is the address's again.
    admitted.pop_back();
    const Clock::time_point deadline = Clock::now() + PATIENCE;
    bool readmitted = false;
    while (!readmitted && Clock::now() < deadline) {
        const service::Descriptor again = connectFrom(loopback(40), port);
        sendAll(again, greeting(HANDSHAKE_SIZE));
        readmitted = receive(again, HANDSHAKE_ANSWER) == HANDSHAKE_ANSWER;
    }
    EXPECT_TRUE(readmitted);
}

} // namespace
} // namespace qb::test
