// The trace lines of the running test, kept so that a wait which ends in vain can tell what led up to it.
#pragma once

#include <deque>
#include <mutex>
#include <string>

namespace qb::test {

class TraceRecord {
public:
    /// Takes the trace's sink from now until it is destroyed.
    TraceRecord();
    ~TraceRecord();

    TraceRecord(const TraceRecord&) = delete;
    TraceRecord& operator=(const TraceRecord&) = delete;

    /// The latest lines, oldest first, each ending in a line feed and cut short where it is long.
    std::string text();

private:
    /// Enough to see the last few flows, without flooding a failure.
    static constexpr std::size_t KEPT_LINES = 200;
    /// Longer lines, such as a whole store's data, are cut to this.
    static constexpr std::size_t LINE_LENGTH = 300;

    void keep(const std::string& line);

    std::mutex _mutex;
    std::deque<std::string> _lines;
};

} // namespace qb::test
