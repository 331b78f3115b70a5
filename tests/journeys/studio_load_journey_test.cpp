// Ten people on one file of a busy project while simulated users of the same studio read, write, draw and chat around
// them. The simulated load here is smaller than the knee that make load finds for a release service: this suite runs
// the service of the debug build beside the other suites, and ten clients besides. The same ten clients at the knee,
// on a release service, are the figure studio_comment_to_nine_p99_ms of make bench.
#include "load/studio_clients.h"
#include "support/journey.h"

#include <arpa/inet.h>
#include <chrono>
#include <dirent.h>
#include <sys/socket.h>
#include <thread>

namespace qb::test {
namespace {

using namespace std::chrono_literals;

// The instrumented build runs the service and the ten clients several times slower, beside the other suites: there the
// simulated users' own comments took up to 480 ms at the 99th percentile to reach the last of their members, and the
// ten clients had this one's push up to 300 ms after it went out, so that they are held to a looser bound that still
// tells a push from a comment fetched later.
#if defined(__SANITIZE_ADDRESS__)
constexpr double COMMENT_BOUND_MS = 1000;
#else
constexpr double COMMENT_BOUND_MS = 250;
#endif

struct StudioLoadJourney : Journey {
    load::StudioLoad load{.users = 50, .onBusyProject = 30, .duration = 10s, .loops = 2};
    load::Studio studio = load::seedStudio(service, load);
    load::StudioClients people{service, studio};
};

TEST_F(StudioLoadJourney, ACommentReachesTheOtherNineWithinAQuarterSecondBesideTheLoad) {
    people.signInAndOpen();
    std::vector<load::HeardAfter> heard;
    const load::LoadFigures figures = load::runStudioLoad(service, studio, load, [&] {
        // The mix has been under way for a while when Ann posts.
        std::this_thread::sleep_for(3s);
        heard = people.post("Warmer in the second half");
    });

    ASSERT_EQ(heard.size(), 9u);
    for (const load::HeardAfter& one : heard)
        EXPECT_LT(one.ms, COMMENT_BOUND_MS) << one.name;
    EXPECT_EQ(figures.failures, 0) << figures.firstFailure;
    EXPECT_EQ(figures.users, load.users);
}

/// This process's sockets connected to that port of the loopback.
std::vector<int> socketsTo(int port) {
    std::vector<int> sockets;
    DIR* descriptors = ::opendir("/proc/self/fd");
    while (const dirent* entry = ::readdir(descriptors)) {
        const int descriptor = std::atoi(entry->d_name);
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        if (entry->d_name[0] != '.' && ::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
            peer.sin_family == AF_INET && ntohs(peer.sin_port) == port)
            sockets.push_back(descriptor);
    }
    ::closedir(descriptors);
    return sockets;
}

// The service ends a kept connection without a goodbye (an idle one at its keep-alive time, a late handshake), and
// the end that the TLS library reports stays on the reading thread's queue of errors. The simulated users take it as
// a client does, each on his own connection, and no other user of the same loop loses his answer for it.
TEST(StudioLoad, ConnectionsThatEndUnderwayCostNoOtherUserHisAnswer) {
    ServiceProcess service;
    const load::StudioLoad load{.users = 60, .onBusyProject = 30, .duration = 6s, .loops = 1};
    const load::Studio studio = load::seedStudio(service, load);
    const load::LoadFigures figures = load::runStudioLoad(service, studio, load, [&] {
        // One user's connection to the gateway at a time reads no more, as when the service has closed it.
        for (int cut = 0; cut < 8; ++cut) {
            std::this_thread::sleep_for(500ms);
            const std::vector<int> gateway = socketsTo(service.port("domain"));
            ASSERT_FALSE(gateway.empty());
            ::shutdown(gateway[cut % gateway.size()], SHUT_RD);
        }
    });
    EXPECT_EQ(figures.failures, 0) << figures.firstFailure;
    EXPECT_GT(figures.calls, load.users * 2);
}

} // namespace
} // namespace qb::test
