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
    TraceOutput::Sink log;
    std::function<bool()> logKeepsRows;
};

/// Never destroyed, because workers may still trace while the process ends.
Output& output() {
    static auto& output = *new Output;
    return output;
}

} // namespace

bool TraceOutput::enabled() {
    const std::lock_guard lock(output().mutex);
    return output().toStandardError || output().sink || (output().logKeepsRows && output().logKeepsRows());
}

void TraceOutput::write(const std::string& line) {
    const std::lock_guard lock(output().mutex);
    if (output().log)
        output().log(line);
    else
        debug(line);
}

void TraceOutput::debug(const std::string& row) {
    const std::lock_guard lock(output().mutex);
    // A row that a long line was cut into ends in its own line feed.
    if (output().toStandardError) {
        std::fputs(row.c_str(), stderr);
        if (!row.ends_with('\n'))
            std::fputc('\n', stderr);
    }
    if (output().sink)
        output().sink(row);
}

void TraceOutput::setSink(Sink sink) {
    const std::lock_guard lock(output().mutex);
    output().sink = std::move(sink);
}

void TraceOutput::setLog(Sink log, std::function<bool()> keepsRows) {
    const std::lock_guard lock(output().mutex);
    output().log = std::move(log);
    output().logKeepsRows = std::move(keepsRows);
}

} // namespace qb
