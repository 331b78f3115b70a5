#include "service/system/log.h"

#include "base/numbers.h"
#include "base/text.h"
#include "service/system/time.h"

#include <filesystem>
#include <mutex>

namespace qb::service {
namespace {

// A line is one entry: what a peer chose, which a line may hold, starts no line of its own.
std::string onOneLine(std::string line) {
    for (char& letter : line)
        if (static_cast<unsigned char>(letter) < 0x20 || letter == 0x7F)
            letter = '?';
    return line;
}

} // namespace

void appendToLog(const std::string& path, const std::string& line, std::uintmax_t longest) {
    static std::mutex writing;
    const std::int64_t now = nowMs();
    const std::string entry = concat(utcText(now), ".", zeroPadded(now % SECOND_MS, 3), " ", onOneLine(line), "\n");
    const std::lock_guard lock(writing);
    std::error_code failed;
    if (const std::uintmax_t size = std::filesystem::file_size(path, failed); !failed && size + entry.size() > longest)
        std::filesystem::rename(path, path + ".1", failed);
    if (std::FILE* file = std::fopen(path.c_str(), "a")) {
        std::fputs(entry.c_str(), file);
        std::fclose(file);
    }
}

} // namespace qb::service
