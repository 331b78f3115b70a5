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

/// One side of a ratio: made for each turn, it gives the work to time, and what it made goes with that work.
using Side = std::function<std::function<void()>()>;

/// How many times the processor time of a run of `heavy` is that of `light`. A run counts what this process spends on
/// all its threads: unlike the real clock it leaves out the spells in which other programs had the processors, and
/// nothing else may run in the process meanwhile. The two take turns of `runs` runs each, the first of each turn
/// changing sides, and the figure is the median over the turns of the ratio of a turn's medians: a processor that
/// shares its core with another program for a while slows both sides of a turn alike, where a ratio of two spells one
/// after the other caught it on one side only.
double cpuRatio(int turns, int runs, const Side& heavy, const Side& light);
/// The turns of a figure of how a page's cost grows with what it shows, each of a few openings.
constexpr int GROWTH_TURNS = 7;

/// Runs its `end` when it goes: what a side made for its turn goes with the work that holds it.
class Finally {
public:
    explicit Finally(std::function<void()> end) : _end(std::move(end)) {}
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;
    ~Finally() { _end(); }

private:
    std::function<void()> _end;
};

/// The processor time that a process has taken on all its threads, user and system, in seconds.
double cpuSeconds(int process);
/// As `cpuSeconds`, to the nanosecond: the scheduler's count of what all the threads of the process have run, those
/// that have ended included. `/proc/<pid>/stat` gives user and system time each in whole hundredths of a second, too
/// coarse for what a process at rest spends in a few seconds. Throws once the process is gone.
double runSeconds(int process);

} // namespace qb::bench
