/*
 * Measures the client as a separate process: how long it takes to start, how much memory and idle
 * processor time it uses once signed in, and how its sign-in time grows with the number of files.
 * Every figure starts its own service and points the client at it by the deployment path.
 * Durations are taken from outside, from an action until the expected element is seen, and memory
 * and processor time are read by process number.
 */
#include "base/text.h"
#include "bench/figure.h"
#include "support/client.h"
#include "support/piped_process.h"
#include "support/sample_media.h"
#include "support/service_process.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace qb::bench {
namespace {

using Seconds = std::chrono::duration<double>;
using test::Client;

constexpr double BARE_WINDOW_LIMIT = 60;
// Long enough that one 10 ms tick of processor time is only 0.05 percent of it.
constexpr auto IDLE_SPELL = std::chrono::seconds(20);
constexpr int RUNS = 3;
constexpr int START_TURNS = 7;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

test::ClientOptions clientOf(const test::ServiceProcess& service) {
    return {.arguments = {"--deployment", service.deploymentPath()}};
}

// Returns only when the user's name is shown and the busy cursor is gone, so callers measure a
// client that has finished loading.
void signIn(Client& client, const test::TestUser& user) {
    client.fill(test::named("email"), user.email);
    client.fill(test::named("password"), user.password);
    client.click("Sign in with email");
    client.sees(test::named("userName"));
    client.seesNo(test::ofClass("BusyCursorMc"));
}

/// The median time from the click on "Sign in with email" to a workplace that is done loading.
double signInSeconds(const test::ServiceProcess& service, const test::TestUser& user) {
    std::vector<double> times;
    for (int run = 0; run < RUNS; ++run) {
        // Each run launches a new client, so nothing loaded by an earlier one shortens it. The
        // launch and the typing stay outside the timed part.
        Client client("A", clientOf(service));
        client.fill(test::named("email"), user.email);
        client.fill(test::named("password"), user.password);
        const auto start = std::chrono::steady_clock::now();
        client.click("Sign in with email");
        client.sees(test::named("userName"));
        client.seesNo(test::ofClass("BusyCursorMc"));
        times.push_back(secondsSince(start));
    }
    return median(std::move(times));
}

// Takes the text between the field's name and the end of its line. From "VmRSS:   122880 kB" it
// returns "122880 kB". A field that is absent makes `at(1)` throw.
std::string statusField(int process, const std::string& field) {
    const std::string status = test::readFile(concat("/proc/", process, "/status"));
    return trimmed(split(split(status, field + ":").at(1), "\n").at(0));
}

/// A client that shows Ann's workplace, with a team and a file around her.
struct Workplace {
    // The members below are ready by now, the client already launched. The file is added before
    // the sign-in, so that the workplace loads with it.
    Workplace() {
        service.addFile(team.project, team.a, test::makeImage(folder / "card.png", 640, 480));
        signIn(client, team.a);
    }

    test::TemporaryFolder folder;
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    Client client{"A", clientOf(service)};
};

// The bare window and the client start in turns, and the figure is the median of the turns' ratios, so that what
// else the machine does meets both alike.
const Figure START_TIME("start_time", 5, [] {
    const test::ServiceProcess service;
    std::vector<double> bareTimes;
    std::vector<double> ratios;
    for (int turn = 0; turn < START_TURNS; ++turn) {
        // A single run each time, as the median is taken over the turns instead.
        bareTimes.push_back(medianSeconds(1, [] {
            test::TemporaryFolder home;
            test::PipedProcess window({test::programPath("bare-window")}, {{"QT_QPA_PLATFORM", "offscreen"}},
                                      home / "log");
            if (window.finish(BARE_WINDOW_LIMIT) != 0)
                throw std::runtime_error("The bare window did not paint and quit");
        }));
        const double client = medianSeconds(1, [&] {
            Client launched("A", clientOf(service));
            launched.sees("Sign in with email");
        });
        // Divided by the bare time of the same turn: 0.6 s after 0.2 s counts as 3, whatever the
        // other turns took.
        ratios.push_back(client / bareTimes.back());
    }
    std::fprintf(stderr, "bare window %.3f s\n", median(std::move(bareTimes)));
    return median(std::move(ratios));
});

const Figure WORKPLACE_MEMORY("workplace_memory_mb", 120, [] {
    Workplace workplace;
    // The field is in kB and `stod` stops at the unit, so 122880 kB becomes 120.
    return std::stod(statusField(workplace.client.processId(), "VmRSS")) / 1024;
});

const Figure IDLE_CPU("idle_cpu_percent", 1, [] {
    Workplace workplace;
    const int process = workplace.client.processId();
    const double before = cpuSeconds(process);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(IDLE_SPELL);
    // Processor time as a share of the time that really passed, which may exceed the sleep: 0.2 s
    // used in 20 s gives 1.
    return 100 * (cpuSeconds(process) - before) / secondsSince(start);
});

const Figure LOAD_GROWTH("load_growth", 12, [] {
    test::TemporaryFolder folder;
    test::ServiceProcess service;
    const test::Team team = service.addTeam();
    const test::TestFile file = service.addFile(team.project, team.a, test::makeImage(folder / "card.png", 64, 48));
    // With the original file this makes 1,000, and the 9,000 added later make 10,000.
    service.addCopies(file, team.project, 999);
    const double thousand = signInSeconds(service, team.a);
    service.addCopies(file, team.project, 9000);
    const double tenThousand = signInSeconds(service, team.a);
    std::fprintf(stderr, "1,000 files %.3f s, 10,000 files %.3f s\n", thousand, tenThousand);
    // Ten times the files, so a sign-in time in plain proportion to them would give 10.
    return tenThousand / thousand;
});

} // namespace
} // namespace qb::bench
