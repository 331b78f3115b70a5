#pragma once

#include "base/ref.h"
#include "base/value.h"
#include "platform/system/local_file.h"

namespace qb {

class PlainTextField;

/// The trace log: any list of values as one time-stamped line, cut into rows, to the debug output and to the sinks
/// that are switched on. Once `init` has run, every line of `trace` takes this way too. Callers pass a password,
/// session id or token only masked.
class Tracer {
public:
    static constexpr std::size_t MAX_CHARS = 51'200;
    static constexpr std::size_t MAX_CHARS_IN_ROW = 512;

    Tracer() = delete;

    /// Takes in every trace line from then on, from any thread. `reset` lets them go straight to the debug output
    /// again, and sets the switches back.
    static void init();
    static void reset();

    static void addTrace(const std::vector<Value>& values);
    template <class... Values> static void addTrace(const Values&... values) { addTrace({Value(values)...}); }

    /// A time stamp before each line, such as "[14:05:09:042] ".
    static bool isShowTime();
    static void setIsShowTime(bool show);
    /// Acts only on a change, and only where the device has a file system: elsewhere it stays off.
    static bool isTraceToFile();
    static void setIsTraceToFile(bool trace);
    /// The trace file while it is on.
    static LocalFile traceFile();
    /// A text field that each row is appended to, in a later turn when it was traced on another thread; none in
    /// normal use.
    static const Ref<PlainTextField>& tf();
    static void setTf(Ref<PlainTextField> field);

    /// The line for these values, without the time stamp.
    static std::string lineOf(const std::vector<Value>& values);
    /// The line as the rows that are written one by one: every row but the last ends in a line feed.
    static std::vector<std::string> rowsOf(const std::string& line);
};

} // namespace qb
