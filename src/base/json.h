#pragma once

#include "base/value.h"

namespace qb {

/// Undefined when the text is not JSON.
Value parseJson(std::string_view text);

/// Compact JSON, with fields in their order. Undefined fields are left out; a date is its time in milliseconds; what
/// JSON cannot hold is null. A list with gaps is written as a record.
std::string toJson(const Value& value);

} // namespace qb
