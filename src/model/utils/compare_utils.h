#pragma once

#include "base/value.h"

namespace qb {

/// Orders for lists of users, chat groups, places and records. Each is true when `a` must come after `b`.
class CompareUtils {
public:
    CompareUtils() = delete;

    /// Ascending, without regard to case.
    static bool compareByName(const Value& a, const Value& b);
    /// Those who are online first.
    static bool compareByStatus(const Value& a, const Value& b);
    /// Users last.
    static bool compareByType(const Value& a, const Value& b);
};

} // namespace qb
