// What a crowd of idle, signed-in channel connections adds to the service: threads and resident memory.
#include "base/text.h"
#include "bench/figure.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <sys/resource.h>

#include <fstream>
#include <thread>

namespace qb::bench {
namespace {

constexpr int CHANNELS = 2000;
constexpr int SIGNING_THREADS = 4;
constexpr double KIBIBYTES_IN_MEBIBYTE = 1024;
/// Two descriptors a channel on this side (socket and sign-in), with room for the program's own.
constexpr rlim_t DESCRIPTORS = 3 * CHANNELS + 1024;

/// A field of /proc/PID/status, such as "Threads" or "VmRSS", as its number.
double statusField(int process, std::string_view field) {
    std::ifstream status(concat("/proc/", process, "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field) && line[field.size()] == ':')
            return toNumber(trimmed(line.substr(field.size() + 1, line.find(" kB") - field.size() - 1)));
    throw std::runtime_error(concat("no ", field, " in the status of ", process));
}

void raiseDescriptorLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min(std::max(limit.rlim_cur, DESCRIPTORS), limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

/// The service with every channel open and idle, against the service before they came; measured once for both.
struct IdleChannels {
    double addedThreads = 0;
    double addedMebibytes = 0;

    IdleChannels() {
        raiseDescriptorLimit();
        // All of them come from one address here, far beyond one address's usual share.
        test::ServiceProcess service({"--rtmp-per-address", concat(CHANNELS + 1)});
        std::vector<test::TestUser> users;
        for (int index = 0; index < CHANNELS; ++index)
            users.push_back(service.addUser(concat("User", zeroPadded(index, 4))));
        const double threadsBefore = statusField(service.processId(), "Threads");
        const double kibibytesBefore = statusField(service.processId(), "VmRSS");
        std::vector<std::unique_ptr<test::ServiceClient>> clients(CHANNELS);
        std::vector<std::jthread> signing;
        for (int first = 0; first < SIGNING_THREADS; ++first)
            signing.emplace_back([&, first] {
                for (int index = first; index < CHANNELS; index += SIGNING_THREADS)
                    clients[index] = std::make_unique<test::ServiceClient>(service, users[index]);
            });
        signing.clear();
        addedThreads = statusField(service.processId(), "Threads") - threadsBefore;
        addedMebibytes = (statusField(service.processId(), "VmRSS") - kibibytesBefore) / KIBIBYTES_IN_MEBIBYTE;
    }
};

const IdleChannels& idleChannels() {
    static const IdleChannels measured;
    return measured;
}

const Figure THREADS("channel_idle_2000_added_threads", 32, [] { return idleChannels().addedThreads; });
const Figure MEMORY("channel_idle_2000_added_rss_mib", 64, [] { return idleChannels().addedMebibytes; });

} // namespace
} // namespace qb::bench
