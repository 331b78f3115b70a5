#pragma once

#include "base/value.h"

#include <map>

namespace qb {

/// What the profiler's input line does: a route reads a value from a named root, a command calls a method or writes
/// a field of the last object.
class ProfilerCommands {
public:
    ProfilerCommands() = delete;

    using Keys = std::map<std::string, Value, std::less<>>;

    /// Dotted words from a root, or from `last` for "this". A step that cannot be taken gives the text that says
    /// why.
    static Value route(std::string_view text, const Keys& keys, const Value& last);
    /// A command without its "-": "name arg arg" calls a method, "name=value" writes a field. Gives the result text.
    static std::string command(std::string_view text, const Value& last);
};

} // namespace qb
