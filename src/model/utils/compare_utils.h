#pragma once

#include "base/text.h"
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

    /// What the three orders read of an entry, taken once for a sort of many.
    struct Key {
        bool user;
        bool online;
        CaselessText name;
    };
    static Key keyOf(const Value& entry);
    /// The order that stable passes by name, by status and, with `byType`, by type leave, in one comparison.
    static bool after(const Key& a, const Key& b, bool byType);
};

} // namespace qb
