#pragma once

#include "base/value.h"

namespace qb {

/// Writes what travels to and from the service as text for a trace, without passwords, session ids and tokens.
class TraceMask {
public:
    TraceMask() = delete;

    static std::string arguments(std::string_view method, const std::vector<Value>& arguments);
    static std::string answer(std::string_view method, const Value& answer);
    static std::string record(const Value& record);
};

} // namespace qb
