#include "base/text.h"
#include "bench/figure.h"
#include "support/idle_connections.h"
#include "support/login_storm.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace qb::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int READERS = 240;
constexpr int WRITERS = 60;
constexpr auto LASTING = std::chrono::seconds(4);
constexpr unsigned RGB = 0xffffff;

// A few hundred callers at once on loopback, each on a connection of its own that it keeps, a fifth of them writing:
// the slowest of the reads must not wait in line behind the writes, nor behind each other.
const Figure READS_BESIDE_WRITES("store_read_p99_beside_writes_ms", 40, [] {
    test::raiseDescriptorLimit();
    test::ServiceProcess service;
    // Enough users that none of them holds more sessions than the service keeps for one.
    std::vector<test::TestUser> users;
    for (int index = 0; index < 8; ++index)
        users.push_back(service.addUser(concat("reader", index)));
    std::vector<std::unique_ptr<test::ServiceClient>> clients;
    for (int index = 0; index < READERS + WRITERS; ++index) {
        clients.push_back(std::make_unique<test::ServiceClient>(service));
        // From several addresses, as from several machines: one address may hold only so many connections.
        clients.back()->callFrom(concat("127.0.1.", 1 + index % 250));
        clients.back()->keepConnection();
        clients.back()->signIn(users[index % users.size()]);
    }

    std::mutex timesLock;
    std::vector<double> readMs;
    std::vector<std::thread> callers;
    // All begin together, once every thread is there.
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(200);
    for (int index = 0; index < READERS + WRITERS; ++index)
        callers.emplace_back([&, index] {
            test::ServiceClient& client = *clients[index];
            const bool writes = index >= READERS;
            std::vector<double> mine;
            std::this_thread::sleep_until(start);
            for (unsigned round = 0; Clock::now() - start < LASTING; ++round) {
                const Clock::time_point asked = Clock::now();
                if (writes) {
                    client.data("Service_Auth.changeColor", {round & RGB});
                } else {
                    client.data("Service_Auth.getUserInfo");
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
                }
            }
            const std::scoped_lock lock(timesLock);
            readMs.insert(readMs.end(), mine.begin(), mine.end());
        });
    for (std::thread& caller : callers)
        caller.join();
    return test::percentile(readMs, 0.99);
});

} // namespace
} // namespace qb::bench
