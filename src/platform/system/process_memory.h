#pragma once

#include <cstdint>

namespace qb {

/// How much memory this process holds.
class ProcessMemory {
public:
    ProcessMemory() = delete;

    /// The resident set in bytes; 0 where the system does not tell.
    static std::uint64_t residentBytes();
};

} // namespace qb
