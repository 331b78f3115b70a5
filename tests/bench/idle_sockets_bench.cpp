#include "bench/figure.h"
#include "support/idle_connections.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace qb::bench {
namespace {

using namespace std::chrono_literals;

constexpr int IDLE = 1000;
constexpr int CALLS = 5;
/// A call that has not been answered by then counts as taking this long.
constexpr auto PATIENCE = 60s;
constexpr auto CROWD_RETURNS = 20ms;
constexpr auto SETTLES = 2s;
constexpr auto IDLE_SPAN = 10s;

/// From the first try of the call to its answer; a client tries again when it is refused or cut off.
double answerMs(test::ServiceClient& client) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < PATIENCE) {
        try {
            client.call("Service_Auth.getServerTime");
            break;
        } catch (const std::runtime_error&) {
        }
    }
    const auto took = std::min<std::chrono::steady_clock::duration>(std::chrono::steady_clock::now() - start, PATIENCE);
    return std::chrono::duration<double, std::milli>(took).count();
}

// A crowd of connections that ask for nothing, half of them encrypted and each replaced as soon as the service closes
// it, must not slow a client that calls.
const Figure IDLE_SOCKETS("idle_sockets_answer_ms", 250, [] {
    test::raiseDescriptorLimit();
    test::ServiceProcess service;
    test::IdleConnections crowd;
    const int port = service.port("domain");
    crowd.open(port, IDLE / 2, true);
    crowd.open(port, IDLE - crowd.count());
    std::atomic<bool> measured = false;
    std::thread returning([&] {
        while (!measured) {
            crowd.replaceClosed(port);
            std::this_thread::sleep_for(CROWD_RETURNS);
        }
    });
    test::ServiceClient client(service);
    client.setPatience(std::chrono::duration_cast<std::chrono::seconds>(PATIENCE));
    std::vector<double> times;
    for (int call = 0; call < CALLS; ++call)
        times.push_back(answerMs(client));
    measured = true;
    returning.join();
    return median(times);
});

// What a service that nobody uses spends on its own, in milliseconds of processor time a second: its loops' timers and
// sweeps, which every hour of a quiet night pays. From the scheduler's own count, since the process's user and system
// times come in hundredths of a second each, a step of a millisecond a second over this span.
const Figure IDLE_SERVICE("service_idle_cpu_ms_per_s", 1, [] {
    test::ServiceProcess service;
    std::this_thread::sleep_for(SETTLES);
    const double start = runSeconds(service.processId());
    std::this_thread::sleep_for(IDLE_SPAN);
    return (runSeconds(service.processId()) - start) * 1000 / std::chrono::duration<double>(IDLE_SPAN).count();
});

} // namespace
} // namespace qb::bench
