#include "bench/figure.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>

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
    benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(1);
}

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

class FigureReporter : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) {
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
    std::signal(SIGPIPE, SIG_IGN);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    qb::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
