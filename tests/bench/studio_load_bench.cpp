#include "base/text.h"
#include "bench/figure.h"
#include "load/studio_clients.h"
#include "load/studio_load.h"
#include "support/login_storm.h"

#include <cmath>
#include <cstdio>
#include <thread>

namespace qb::bench {
namespace {

using namespace std::chrono_literals;

// Enough comments that the 99th percentile of the nine's delays, 108 of them, is not the slowest one alone.
constexpr int COMMENTS = 12;
// At 3,000 users a client was still taking in the crowd's arrivals 7 s into the mix, some 2 ms each, and a comment
// reached it behind them; later comments reached the nine in some 20 ms.
constexpr auto ARRIVALS_PATIENCE = 20s;
constexpr auto LAST_COMMENT = 25s;

// A shorter run of make load: the largest studio, 500 of them on one project, whose reads, writes and pushes of a
// comment to the last member online stay under 100 ms at the 99th percentile.
const Figure USERS_AT_100MS("service_users_at_100ms", 3000, [] {
    return load::findKnee({.duration = 10s}, {250, 500, 1000, 2000, 3000, 4000, 5000, 6000});
});

// The service's processor time, on all its threads, over the gateway calls and channel operations of 200 users.
const Figure CPU_PER_CALL("service_cpu_ms_per_call", 1,
                          [] { return load::runStudioLoad({.users = 200, .duration = 15s}).cpuMsPerCall; });

// Ten real clients on one file of the busy project while 3,000 simulated users work, 500 of them on that project: from
// the author's call going out to the push in each of the nine others' trace logs, over several comments, each of
// which then shows on their screens. A run of its own rather than a step of the knee's, so that the knee stays the
// service's alone and this is taken at 3,000 however far the stepping gets.
const Figure COMMENT_TO_NINE("studio_comment_to_nine_p99_ms", 250, [] {
    using Clock = std::chrono::steady_clock;
    const load::StudioLoad load{.users = 3000, .duration = 20s};
    test::ServiceProcess service;
    const load::Studio studio = load::seedStudio(service, load);
    load::StudioClients people(service, studio);
    people.signInAndOpen();
    std::vector<double> delays;
    std::string slowest;
    const load::LoadFigures figures = load::runStudioLoad(service, studio, load, [&] {
        // The first comment goes once the mix has been under way for a while and each of the ten has taken in the
        // crowd's arrivals, which reach a client faster than it takes them in, and the last within the mix's first
        // round of writes, as a busy machine may take longer over the clients' steps.
        const Clock::time_point lastComment = Clock::now() + LAST_COMMENT;
        std::this_thread::sleep_for(3s);
        people.awaitArrivals(studio.users.size(), ARRIVALS_PATIENCE);
        for (int comment = 1; comment <= COMMENTS && Clock::now() < lastComment; ++comment) {
            double largest = 0;
            for (const load::HeardAfter& heard : people.post(concat("Take ", comment, " runs warmer"))) {
                delays.push_back(heard.ms);
                largest = std::max(largest, heard.ms);
            }
            slowest += concat(slowest.empty() ? "" : " ", std::lround(largest));
        }
    });
    std::fprintf(stderr, "%s\n%s: the slowest of the nine for each comment, ms: %s\n", load::tableRow(figures).c_str(),
                 "studio_comment_to_nine_p99_ms", slowest.c_str());
    if (figures.failures > 0)
        throw std::runtime_error("The load lost something: " + figures.firstFailure);
    return test::percentile(delays, 0.99);
});

} // namespace
} // namespace qb::bench
