#include "base/text.h"
#include "bench/figure.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qb::bench {
namespace {

// Enough processor time that the clock's ticks of 10 ms do not show.
constexpr int REQUESTS = 5000;

// What a request of one call costs the service besides its handler: one "Service_Auth.checkConnection" a request,
// whose handler reads nothing, over one kept-alive TLS connection, as a client's queued gateway sends them. The
// service's processor time on all its threads for one request, in µs: reading and decrypting it, parsing its head and
// its envelope, handing it to a worker and back, looking up its session, and encoding, encrypting and sending its
// answer.
const Figure REQUEST("gateway_request_cpu_us", 100, [] {
    test::ServiceProcess service;
    const test::Team team = service.addTeam();
    test::ServiceClient client(service);
    client.keepConnection();
    client.signIn(team.a);
    const auto requests = [&](int count) {
        const double start = cpuSeconds(service.processId());
        for (int request = 0; request < count; ++request)
            if (client.call("Service_Auth.checkConnection") != Value(1))
                throw std::runtime_error("The connection check did not answer 1");
        return cpuSeconds(service.processId()) - start;
    };
    // The first requests prepare the statements of the readers that they meet.
    requests(REQUESTS / 10);
    return requests(REQUESTS) * 1e6 / REQUESTS;
});

} // namespace
} // namespace qb::bench
