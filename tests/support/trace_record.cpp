/*
 * Keeps the latest trace lines in a bounded queue, locked so that tracing and `text` may run on
 * different threads.
 */
#include "support/trace_record.h"

#include "base/trace.h"

#include <algorithm>

namespace qb::test {

TraceRecord::TraceRecord() {
    TraceOutput::setSink([this](const std::string& line) { keep(line); });
}

TraceRecord::~TraceRecord() {
    // The sink holds `this`, so it must not outlive the object.
    TraceOutput::setSink({});
}

void TraceRecord::keep(const std::string& line) {
    const std::lock_guard lock(_mutex);
    std::string shown = line.size() > LINE_LENGTH ? line.substr(0, LINE_LENGTH) + "..." : line;
    // Line feeds inside become spaces, so each entry stays one line in `text`.
    std::ranges::replace(shown, '\n', ' ');
    _lines.push_back(shown + '\n');
    if (_lines.size() > KEPT_LINES)
        _lines.pop_front();
}

std::string TraceRecord::text() {
    const std::lock_guard lock(_mutex);
    std::string text;
    for (const std::string& line : _lines)
        text += line;
    return text;
}

} // namespace qb::test
