#pragma once

#include <functional>
#include <string>
#include <vector>

/// `make bench` prints one line for each figure: its name, the measured value and the bar that it should meet.
namespace qb::bench {

/// Registers a measurement; define one at namespace scope: `const Figure SCROLL("gantt_scroll", 2, [] { ... });`.
struct Figure {
    Figure(const std::string& name, double bar, std::function<double()> measure);
};

/// The middle one of the values, the higher of the two in the middle of an even count.
double median(std::vector<double> values);

/// The median time, in seconds on the real clock, of several runs of `work`.
double medianSeconds(int runs, const std::function<void()>& work);

/// The processor time that a process has taken on all its threads, user and system, in seconds.
double cpuSeconds(int process);

} // namespace qb::bench
