#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

/// Reads the fields of the service's change records, whose ids and flags come as numbers or as texts.
class ChangeRecord {
public:
    ChangeRecord() = delete;

    static Id id(const Value& record, std::string_view field);
    /// True for true, 1 and "1"; any other text is false.
    static bool flag(const Value& record, std::string_view field);
    /// A text of ids joined by ","; an absent or empty field gives none.
    static std::vector<Id> ids(const Value& record, std::string_view field);
    /// Whether the record carries the field at all.
    static bool has(const Value& record, std::string_view field);
};

} // namespace qb
