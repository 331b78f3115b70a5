#pragma once

#include "base/numbers.h"

namespace qb {

/// Numbers as they stand in names and dates.
class NumberUtils {
public:
    NumberUtils() = delete;

    static std::string addLeadingZeros(std::int64_t number, int length) { return zeroPadded(number, length); }
};

} // namespace qb
