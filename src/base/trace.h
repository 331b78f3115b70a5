#pragma once

#include "base/text.h"

#include <functional>

namespace qb {

/// Where trace lines go: to standard error when QUILLBROOK_TRACE is set, and to the sink. Safe on any thread.
/// A trace may name a password, session id or token, but never holds one.
class TraceOutput {
public:
    TraceOutput() = delete;

    using Sink = std::function<void(const std::string& line)>;

    /// Whether anybody reads: ask before building a costly line.
    static bool enabled();
    static void write(const std::string& line);
    static void setSink(Sink sink);
};

template <class... Pieces> void trace(const Pieces&... pieces) {
    if (TraceOutput::enabled())
        TraceOutput::write(concat(pieces...));
}

} // namespace qb
