#pragma once

#include "base/text.h"

#include <functional>

namespace qb {

/// Where trace lines go. While a trace log is set, every line passes through it, and it hands its rows on to the
/// debug output: standard error when QUILLBROOK_TRACE is set, and the sink. Safe on any thread.
/// A trace may name a password, session id or token, but never holds one.
class TraceOutput {
public:
    TraceOutput() = delete;

    using Sink = std::function<void(const std::string& line)>;

    /// Whether anybody reads: ask before building a costly line.
    static bool enabled();
    /// One line, to the trace log, or straight to the debug output while there is none.
    static void write(const std::string& line);
    /// One row, to the debug output alone.
    static void debug(const std::string& row);
    static void setSink(Sink sink);
    /// `keepsRows` tells whether the log also writes somewhere beyond the debug output. Called with the lock held.
    static void setLog(Sink log, std::function<bool()> keepsRows = {});
};

template <class... Pieces> void trace(const Pieces&... pieces) {
    if (TraceOutput::enabled())
        TraceOutput::write(concat(pieces...));
}

} // namespace qb
