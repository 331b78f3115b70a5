// A sender whose upload the bucket has refused, who goes on sending its body.
#include "base/digest.h"
#include "base/numbers.h"
#include "base/text.h"
#include "service/store/database.h"
#include "service/system/descriptor.h"
#include "support/service_client.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>

namespace qb::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Far longer than a refusal and its close take.
constexpr auto PATIENCE = 10s;
constexpr auto PROMPTLY = 2s;
/// What the socket buffers on both sides may hold before the service reads its first byte of the file.
constexpr std::uint64_t BUFFERED = std::uint64_t{64} << 20;
constexpr std::uint64_t DECLARED_SIZE = std::uint64_t{20} << 30;

service::Descriptor connectTo(int port) {
    service::Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const sockaddr_in remote{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0 && errno != EINPROGRESS)
        throw std::runtime_error(concat("cannot connect: ", std::strerror(errno)));
    return socket;
}

/// The head of a multipart form with these fields and a file part, which claims a body of 20 GiB.
std::string formHead(const Value& fields, int port) {
    const std::string boundary = "----refused" + randomHex(8);
    std::string parts;
    for (const auto& [name, value] : fields.fields())
        parts += concat("--", boundary, "\r\nContent-Disposition: form-data; name=\"", name, "\"\r\n\r\n", value.text(),
                        "\r\n");
    parts += concat("--", boundary,
                    "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"upload\"\r\n"
                    "Content-Type: application/octet-stream\r\n\r\n");
    return concat("POST /bucket HTTP/1.1\r\nHost: 127.0.0.1:", port,
                  "\r\nContent-Type: multipart/form-data; boundary=", boundary,
                  "\r\nContent-Length: ", parts.size() + DECLARED_SIZE, "\r\n\r\n", parts);
}

struct Outcome {
    std::string answer;
    /// Of the file, from the head's end until the service closed.
    std::uint64_t sent = 0;
    bool closed = false;
    Clock::duration closedAfter{};
};

/// Sends the head, then zeros as fast as the service takes them, until it closes or patience runs out.
Outcome sendForever(const Value& fields, int port) {
    const service::Descriptor socket = connectTo(port);
    const std::string head = formHead(fields, port);
    std::size_t headSent = 0;
    const std::string zeros(256 * 1024, '\0');
    Outcome outcome;
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < PATIENCE) {
        pollfd ready{socket.get(), POLLIN | POLLOUT, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        if (ready.revents & (POLLIN | POLLHUP | POLLERR)) {
            char bytes[4096];
            const ssize_t got = ::recv(socket.get(), bytes, sizeof bytes, 0);
            if (got > 0) {
                outcome.answer.append(bytes, static_cast<std::size_t>(got));
                continue;
            }
            if (got == 0 || (errno != EAGAIN && errno != EINTR))
                break;
        }
        if (ready.revents & POLLOUT) {
            const bool inHead = headSent < head.size();
            const std::string_view piece = inHead ? std::string_view(head).substr(headSent) : std::string_view(zeros);
            const ssize_t put = ::send(socket.get(), piece.data(), piece.size(), MSG_NOSIGNAL);
            if (put < 0 && errno != EAGAIN && errno != EINTR)
                break;
            if (put > 0)
                (inHead ? headSent : outcome.sent) += static_cast<std::size_t>(put);
        }
    }
    outcome.closedAfter = Clock::now() - start;
    outcome.closed = outcome.closedAfter < PATIENCE;
    return outcome;
}

TEST(ServiceAttacks, AnUploadRefusedBeforeItsFileIsAnsweredAndItsConnectionClosedRatherThanDrained) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    const Value form = ann.uploadForm(zeroPadded(team.a.account, 3) + "/" + randomHex(16));
    service.db().run("UPDATE accounts SET quota = 10 WHERE id = ?", team.a.account);
    const std::vector<std::pair<std::string, Value>> refusals{
        {"a forged signature", form.clone().set("signature", toBase64(std::string(20, 'x')))},
        {"a file past the quota", form},
    };
    for (const auto& [fault, fields] : refusals) {
        SCOPED_TRACE(fault);
        const Outcome outcome = sendForever(fields, service.port("uploadUrlInsecure"));
        EXPECT_TRUE(outcome.closed) << outcome.sent << " bytes taken in " << PATIENCE.count() << " s";
        EXPECT_LT(outcome.closedAfter, PROMPTLY);
        EXPECT_LT(outcome.sent, BUFFERED);
        EXPECT_THAT(outcome.answer, testing::StartsWith("HTTP/1.1 4"));
    }
}

} // namespace
} // namespace qb::test
