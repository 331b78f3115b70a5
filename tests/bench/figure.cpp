/*
 * Registers named measurements with Google Benchmark, gives them medians and clocks to measure
 * with, and prints a line for each. Figures are built at namespace scope, before `main`, while
 * their measuring functions wait for `RunSpecifiedBenchmarks`, when the application exists. The
 * result and its bar travel as the counters `value` and `bar` to `FigureReporter`, which prints
 * both without comparing them.
 */
#include "bench/figure.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace qb::bench {

Figure::Figure(const std::string& name, double bar, std::function<double()> measure) {
    const auto run = [bar, measure = std::move(measure)](benchmark::State& state) {
        // A figure that fails says why, and the others follow once its services and folders have gone.
        for (auto iteration [[maybe_unused]] : state) {
            try {
                state.counters["value"] = measure();
            } catch (const std::exception& failure) {
                state.SkipWithError(failure.what());
            }
        }
        state.counters["bar"] = bar;
    };
    // One iteration, as the measuring function repeats its work itself and a second pass would
    // overwrite the counter.
    benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(1);
}

// Sorts its own copy, so the caller's order stays. Seven values give index 3, four give index 2,
// and none makes `at` throw.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

double medianSeconds(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return median(std::move(times));
}

namespace {

// The drawing spreads large fills over the toolkit's pool of threads, so the work is counted on all of them.
double processorSeconds() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return double(spent.tv_sec) + double(spent.tv_nsec) / 1e9;
}

void takeRuns(int runs, const std::function<void()>& work, std::vector<double>& times) {
    for (int run = 0; run < runs; ++run) {
        const double start = processorSeconds();
        work();
        times.push_back(processorSeconds() - start);
    }
}

} // namespace

double cpuRatio(int turns, int runs, const Side& heavy, const Side& light) {
    std::vector<double> ratios;
    for (int turn = 0; turn < turns; ++turn) {
        std::vector<double> heavyTimes;
        std::vector<double> lightTimes;
        // Each side is called before `takeRuns` first reads the clock, so its setup is not
        // counted. The work it returns is a temporary that goes at the end of the statement, so
        // what only that work holds is gone before the other side is made.
        if (turn % 2 == 0) {
            takeRuns(runs, heavy(), heavyTimes);
            takeRuns(runs, light(), lightTimes);
        } else {
            takeRuns(runs, light(), lightTimes);
            takeRuns(runs, heavy(), heavyTimes);
        }
        ratios.push_back(median(std::move(heavyTimes)) / median(std::move(lightTimes)));
    }
    return median(std::move(ratios));
}

double cpuSeconds(int process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the program's name, which is in brackets and may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    // Reading starts at the state, the third field of the line; skipping 11 leaves user time, the
    // 14th, and system time, the 15th, both in clock ticks.
    for (int skipped = 0; skipped < 11; ++skipped)
        fields >> field;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

double runSeconds(int process) {
    clockid_t clock{};
    timespec ran{};
    if (::clock_getcpuclockid(process, &clock) != 0 || ::clock_gettime(clock, &ran) != 0)
        throw std::runtime_error("No processor time for process " + std::to_string(process));
    return double(ran.tv_sec) + double(ran.tv_nsec) / 1e9;
}

class FigureReporter : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) {
                // A failed run may have no `value` counter, for which `at` would throw.
                std::printf("%s failed\n", run.run_name.function_name.c_str());
                std::fprintf(stderr, "%s: %s\n", run.run_name.function_name.c_str(), run.error_message.c_str());
            } else
                std::printf("%s %.4g %.4g\n", run.run_name.function_name.c_str(), run.counters.at("value").value,
                            run.counters.at("bar").value);
        std::fflush(stdout);
    }
};

} // namespace qb::bench

/// `--benchmark_filter=PATTERN` picks figures by name.
int main(int argc, char** argv) {
    // A write to a connection that the other end has closed then returns an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Qt picks its platform while the application is built, so this must come before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes the benchmark flags out of `argv` before Qt reads the rest.
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    qb::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
