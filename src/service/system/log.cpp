#include "service/system/log.h"

#include "base/numbers.h"
#include "base/text.h"
#include "service/system/time.h"

#include <mutex>

namespace qb::service {

void appendToLog(const std::string& path, const std::string& line) {
    static std::mutex writing;
    const std::int64_t now = nowMs();
    const std::string entry = concat(utcText(now), ".", zeroPadded(now % SECOND_MS, 3), " ", line, "\n");
    const std::lock_guard lock(writing);
    if (std::FILE* file = std::fopen(path.c_str(), "a")) {
        std::fputs(entry.c_str(), file);
        std::fclose(file);
    }
}

} // namespace qb::service
