// The client installers that the service offers for download, and the version that they bring.
#pragma once

#include <string>

namespace qb::service {

/// "Quillbrook_1.3.0.exe" or "Quillbrook_1.3.0.pkg": the only names offered.
inline constexpr const char* INSTALLER_NAME = R"(Quillbrook_(\d{1,6}(?:\.\d{1,3}){0,2})\.(?:exe|pkg))";

/// The newest version among the installers in the folder when it is newer than this build; else this build's.
std::string offeredVersion(const std::string& folder);

} // namespace qb::service
