#include "bench/figure.h"
#include "load/studio_load.h"

namespace qb::bench {
namespace {

using namespace std::chrono_literals;

// A shorter run of make load: the largest studio, 500 of them on one project, whose reads, writes and pushes of a
// comment to the last member online stay under 100 ms at the 99th percentile.
const Figure USERS_AT_100MS("service_users_at_100ms", 3000, [] {
    return load::findKnee({.duration = 10s}, {250, 500, 1000, 2000, 3000, 4000, 5000, 6000});
});

// The service's processor time, on all its threads, over the gateway calls and channel operations of 200 users.
const Figure CPU_PER_CALL("service_cpu_ms_per_call", 1,
                          [] { return load::runStudioLoad({.users = 200, .duration = 15s}).cpuMsPerCall; });

} // namespace
} // namespace qb::bench
