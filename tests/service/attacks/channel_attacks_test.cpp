// Strangers on the RTMP port: those who never finish the handshake, and those who open more than one address's share;
// and a signed-in client who leaves messages unfinished on many connections, sends script data slow to decode, or
// names himself at length.
#include "base/digest.h"
#include "base/text.h"
#include "service/system/descriptor.h"
#include "support/service_client.h"
#include "wire/rtmp/chunks.h"
#include "wire/rtmp/command.h"
#include "wire/rtmp/session.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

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

/// A connection from `source` that the user's session has signed in to the stream application, as his screen's
/// stream does, and that anything may follow.
service::Descriptor signedInFrom(const std::string& source, int port, const ServiceClient& user) {
    service::Descriptor socket = connectFrom(source, port);
    RtmpSession rtmp(RtmpSession::Role::CLIENT, 1 << 20, [&](const Bytes& bytes) { sendAll(socket, bytes); });
    rtmp.start();
    const RtmpCommand connect{
        .name = RtmpCommand::CONNECT,
        .arguments = Value::list({concat(user.userId()), "peer", sha256Hex("channel:" + user.sessionId())}),
        .transaction = 1,
        .properties = Value::record({{"app", "screen"}})};
    bool asked = false;
    std::uint8_t bytes[4096];
    for (ssize_t got = 0; (got = ::recv(socket.get(), bytes, sizeof bytes, 0)) > 0;) {
        rtmp.receive({bytes, static_cast<std::size_t>(got)});
        if (rtmp.ready() && !std::exchange(asked, true))
            sendAll(socket, encodeChunks(connect.toMessage()));
        while (const std::optional<RtmpMessage> message = rtmp.next())
            if (message->isCommand() && RtmpCommand::fromMessage(*message).name == RtmpCommand::RESULT)
                return socket;
    }
    throw std::runtime_error("the service refused the stream client");
}

/// Sends all of a video message of nearly the largest size but its last chunk, which never comes; or as much as the
/// service takes before it ends the connection.
void leaveUnfinished(const service::Descriptor& socket) {
    const RtmpMessage message{RtmpType::VIDEO, 1, 0, Bytes(std::size_t{2047} * OUTGOING_CHUNK_SIZE, 0x27)};
    const Bytes bytes = encodeChunks(message);
    ::send(socket.get(), bytes.data(), bytes.size() - 1 - OUTGOING_CHUNK_SIZE, MSG_NOSIGNAL);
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

// A channel's peer identity goes to each acquaintance online when it arrives and into the greeting of each who
// arrives after it: one as long as a first message may be would have the service send tens of kilobytes to thousands
// of clients at every reconnection. One longer than any client makes is refused, and nobody hears of it.
TEST(ServiceAttacks, AChannelWithAnOverlongPeerIdentityIsRefused) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a), bob(service);
    bob.signIn(team.b);
    const std::string proof = sha256Hex("channel:" + bob.sessionId());
    EXPECT_FALSE(bob.connect(team.b.id, std::string(60000, 'p'), proof));
    const std::string identity(64, 'e');
    ASSERT_TRUE(bob.connect(team.b.id, identity, proof));
    // Its length alone, which tells the two apart, in place of tens of kilobytes in a failure.
    EXPECT_EQ(ann.nextStatusOf(team.b.id)["stratusId"].text().size(), identity.size());
}

// A message is held until its last chunk has come, and a signed-in client may send one of 8 MiB; were that all that
// bounded it, an address's share of connections could each leave one unfinished and hold gigabytes. Past what one
// address may hold together, the connection that goes beyond is ended; those before it, and other addresses, keep
// theirs.
TEST(ServiceAttacks, MessagesLeftUnfinishedHoldNoMoreThanTheirAddresssShare) {
    constexpr int CONNECTIONS = 12;
    ServiceProcess service;
    const Team team = service.addTeam();
    const int port = service.port("rtmp");
    ServiceClient ann(service, team.a);

    std::vector<service::Descriptor> holding;
    for (int index = 0; index < CONNECTIONS; ++index) {
        holding.push_back(signedInFrom(loopback(50), port, ann));
        leaveUnfinished(holding.back());
    }
    std::vector<service::Descriptor> beyond;
    beyond.push_back(std::move(holding.back()));
    holding.pop_back();
    EXPECT_EQ(awaitAllClosed(beyond, PATIENCE), 0U);
    std::vector<service::Descriptor> first;
    first.push_back(std::move(holding.front()));
    EXPECT_EQ(awaitAllClosed(first, PROMPTLY), 1U) << "the first of the address keeps its unfinished message";

    std::vector<service::Descriptor> elsewhere;
    elsewhere.push_back(signedInFrom(loopback(51), port, ann));
    leaveUnfinished(elsewhere.back());
    EXPECT_EQ(awaitAllClosed(elsewhere, PROMPTLY), 1U) << "another address has a share of its own";
    EXPECT_TRUE(ann.operate("getUserStatus", {concat(team.b.id)}).has_value());
}

// Script data are decoded before they are relayed, and 8 MiB of them take a while: on the workers, where they hold up
// their sender alone, and not on the loop, where every connection would wait for them.
TEST(ServiceAttacks, AClientsScriptDataHoldUpNobodyElsesAnswers) {
    constexpr std::uint32_t NULLS = (8 << 20) - 64;
    constexpr auto CALLING = 4s;
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    const service::Descriptor sender = signedInFrom(loopback(52), service.port("rtmp"), ann);

    // A list of nulls, one byte each, that nothing but its size bounds.
    RtmpMessage script{RtmpType::DATA, 1, 0, {0x0A}};
    ByteWriter(script.payload).u32(NULLS);
    script.payload.resize(script.payload.size() + NULLS, 0x05);
    const Bytes bytes = encodeChunks(script);
    std::jthread sending([&] { ::send(sender.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL); });
    Clock::duration longestWait{};
    for (const Clock::time_point end = Clock::now() + CALLING; Clock::now() < end;) {
        const Clock::time_point asked = Clock::now();
        EXPECT_TRUE(ann.operate("getUserStatus", {concat(team.b.id)}).has_value());
        longestWait = std::max(longestWait, Clock::now() - asked);
    }
    EXPECT_LT(longestWait, PROMPTLY);
}

} // namespace
} // namespace qb::test
