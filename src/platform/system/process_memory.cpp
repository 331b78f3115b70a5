/*
 * Reads the second field of /proc/self/statm, which counts resident pages, and multiplies it by
 * the page size.
 */
#include "platform/system/process_memory.h"

#include <fstream>

#include <unistd.h>

namespace qb {

std::uint64_t ProcessMemory::residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t totalPages = 0;
    std::uint64_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages))
        return 0;
    return residentPages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

} // namespace qb
