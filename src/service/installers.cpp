/*
 * Picks the highest version among this build's own and those named by the installers in a folder.
 */
#include "service/installers.h"

#include "base/version.h"

#include <filesystem>
#include <regex>

namespace qb::service {

std::string offeredVersion(const std::string& folder) {
    std::string newest = versionNumber();
    std::error_code missing;
    if (folder.empty() || !std::filesystem::is_directory(folder, missing))
        return newest;
    const std::regex installer(INSTALLER_NAME);
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        std::smatch found;
        // `found` points into this string, so it has to outlive the match; "Quillbrook_1.3.0.exe"
        // gives "1.3.0" as group 1.
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && std::regex_match(name, found, installer) && isNewerVersion(found[1], newest))
            newest = found[1];
    }
    return newest;
}

} // namespace qb::service
