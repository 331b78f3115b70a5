#pragma once

#include "base/value.h"

namespace qb {

/// One of the groups into which an account sorts its users. Groups are matched by `id`.
struct AccountGroup {
    Id id = 0;
    std::string name;
    /// The account's default group, which cannot be removed.
    bool is_main = false;

    static AccountGroup fromRecord(const Value& record);
    Value toRecord() const;
    bool operator==(const AccountGroup& other) const { return id == other.id; }
};

} // namespace qb
