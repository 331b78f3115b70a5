// `make load`: steps the number of users up until read, write or fan-out p99 passes 100 ms, prints a row of the table
// for each step and then the knee. LOAD_USERS="200 1000" picks the steps, LOAD_SECONDS the length of each.
#include "load/studio_load.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

std::vector<int> stepsFrom(const char* text) {
    std::vector<int> steps;
    std::istringstream words(text);
    for (int users = 0; words >> users;)
        steps.push_back(users);
    return steps;
}

void print(const qb::load::LoadFigures& figures) {
    std::printf("%s\n", qb::load::tableRow(figures).c_str());
    if (figures.failures > 0)
        std::printf("    first failure: %s\n", figures.firstFailure.c_str());
    std::fflush(stdout);
}

} // namespace

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    qb::load::stopOnSignals();
    const char* steps = std::getenv("LOAD_USERS");
    const char* seconds = std::getenv("LOAD_SECONDS");
    qb::load::StudioLoad load;
    load.duration = std::chrono::seconds(seconds ? std::atoi(seconds) : 30);
    std::printf("%lld s of the mix at each step\n\n%s\n", static_cast<long long>(load.duration.count()),
                qb::load::tableHeader().c_str());
    const int knee =
        qb::load::findKnee(load, stepsFrom(steps ? steps : "50 200 500 1000 2000 3000 4000 5000 6000 8000"), print);
    std::printf("\nknee: %d users with read, write and fan-out p99 under 100 ms\n", knee);
}
