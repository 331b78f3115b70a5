#pragma once

#include "base/value.h"

namespace qb {

/// Turns the records of an answer that carry an `itemType` into value objects.
class Converter {
public:
    Converter() = delete;

    /// Converts from the leaves upward. Lists and plain records are changed in place and come back as themselves.
    static Value convert(Value value);
    /// The value object for a record, or the record itself when the type has none or the record is malformed.
    static Value convertToType(std::string_view itemType, const Value& record);

    static void resetCounters();

    /// Diagnostics: the values visited, the typed records met and the value objects built.
    static inline std::uint32_t totalCalls = 0;
    static inline std::uint32_t convertCalls = 0;
    static inline std::uint32_t convertedCount = 0;
};

} // namespace qb
