#include "base/trace.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace qb {

namespace {

struct Output {
    const bool toStandardError = std::getenv("QUILLBROOK_TRACE") != nullptr;
    std::recursive_mutex mutex;
    TraceOutput::Sink sink;
};

/// Never destroyed, because workers may still trace while the process ends.
Output& output() {
    static auto& output = *new Output;
    return output;
}

} // namespace

bool TraceOutput::enabled() {
    const std::lock_guard lock(output().mutex);
    return output().toStandardError || output().sink;
}

void TraceOutput::write(const std::string& line) {
    const std::lock_guard lock(output().mutex);
    if (output().toStandardError)
        std::fprintf(stderr, "%s\n", line.c_str());
    if (output().sink)
        output().sink(line);
}

void TraceOutput::setSink(Sink sink) {
    const std::lock_guard lock(output().mutex);
    output().sink = std::move(sink);
}

} // namespace qb
