// What a burst of large calls leaves the service holding once it is idle again.
#include "base/text.h"
#include "bench/figure.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <fstream>
#include <future>
#include <memory>
#include <thread>

namespace qb::bench {
namespace {

using namespace std::chrono_literals;

// As many callers as the gateway has workers, each sending calls of some 8 MB in turn, each call a list of 9,000
// texts of 900 bytes, which the service reads into as many values.
constexpr int CALLERS = 64;
constexpr int CALLS = 3;
constexpr int TEXTS = 9000;
constexpr std::size_t TEXT_SIZE = 900;
constexpr auto IDLE = 10s;

double residentMebibytes(int process) {
    std::ifstream status(concat("/proc/", process, "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return toNumber(trimmed(line.substr(6, line.find(" kB") - 6))) / 1024;
    throw std::runtime_error(concat("no VmRSS in the status of ", process));
}

// The service's resident memory 10 s after the burst, in MiB. A heap that keeps what lay free below blocks still in
// use held the burst's height, some 550 MiB, for as long as the service stayed idle; it starts at some 25 MiB.
const Figure BURST("burst_of_large_calls_idle_rss_mib", 100, [] {
    test::ServiceProcess service;
    // Signed in one after the other, since sign-ins at once from one address count against its share of checks.
    std::vector<std::unique_ptr<test::ServiceClient>> clients;
    for (int caller = 0; caller < CALLERS; ++caller) {
        auto& client = *clients.emplace_back(std::make_unique<test::ServiceClient>(service));
        client.keepConnection();
        client.signIn(service.addUser(concat("Caller", caller)));
    }
    Value texts = Value::list();
    for (int text = 0; text < TEXTS; ++text)
        texts.push(std::string(TEXT_SIZE, static_cast<char>('a' + text % 26)));
    std::vector<std::future<void>> callers;
    for (const auto& client : clients)
        callers.push_back(std::async(std::launch::async, [&texts, &client = *client] {
            for (int call = 0; call < CALLS; ++call)
                if (client.call("Service_Auth.checkConnection", {texts}) != Value(1))
                    throw std::runtime_error("A large connection check did not answer 1");
        }));
    for (auto& caller : callers)
        caller.get();
    std::this_thread::sleep_for(IDLE);
    return residentMebibytes(service.processId());
});

} // namespace
} // namespace qb::bench
