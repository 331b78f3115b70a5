#include "base/text.h"
#include "bench/figure.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <fstream>
#include <thread>

namespace qb::bench {
namespace {

constexpr int CALLERS = 64;
constexpr int CALLS_EACH = 3;
/// Some 8 MB a call once read, in a body of some 100 KB, since a text that comes again is sent as a reference to its
/// first: the calls are no large bodies, and the allocator holds what they built while idle just the same.
constexpr int TEXTS = 9000;
constexpr std::size_t TEXT_BYTES = 900;
constexpr int LETTERS = 26;

double residentMebibytes(int process) {
    std::ifstream status(concat("/proc/", process, "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024;
    throw std::runtime_error(concat("no VmRSS in the status of ", process));
}

/// What the service holds while idle after 64 callers at once each sent three calls of 8 MB in turn: the allocator
/// keeps the free blocks that such a burst leaves behind blocks still in use, unless they are given back.
const Figure BURST("service_idle_rss_after_burst_mib", 100, [] {
    test::ServiceProcess service;
    const test::Team team = service.addTeam();
    Value texts = Value::list();
    for (int index = 0; index < TEXTS; ++index)
        texts.push(std::string(TEXT_BYTES, static_cast<char>('a' + index % LETTERS)));
    {
        std::vector<std::jthread> callers;
        for (int caller = 0; caller < CALLERS; ++caller)
            callers.emplace_back([&] {
                test::ServiceClient client(service);
                client.keepConnection();
                for (int call = 0; call < CALLS_EACH; ++call)
                    client.call("Service_Auth.checkConnection", {texts});
            });
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return residentMebibytes(service.processId());
});

} // namespace
} // namespace qb::bench
