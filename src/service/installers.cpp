#include "service/installers.h"

#include "base/text.h"
#include "base/value.h"
#include "base/version.h"

#include <filesystem>
#include <regex>

namespace qb::service {
namespace {

constexpr std::size_t VERSION_PARTS = 3;
constexpr double PART_RANGE = 1000;

// Major, minor and patch in one number, as clients compare them; a missing part counts as 0.
double rank(const std::string& version) {
    std::vector<std::string> parts = split(version, ".");
    parts.resize(VERSION_PARTS);
    double number = 0;
    for (const std::string& part : parts)
        number = number * PART_RANGE + Value(part).numberOr(0);
    return number;
}

} // namespace

std::string offeredVersion(const std::string& folder) {
    std::string newest = versionNumber();
    std::error_code missing;
    if (folder.empty() || !std::filesystem::is_directory(folder, missing))
        return newest;
    const std::regex installer(INSTALLER_NAME);
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        std::smatch found;
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && std::regex_match(name, found, installer) && rank(found[1]) > rank(newest))
            newest = found[1];
    }
    return newest;
}

} // namespace qb::service
