#pragma once

#include <string>

namespace qb {

/// The version of this build, such as "1.2.46".
std::string versionNumber();

/// Whether `version` is later than `than`, comparing major, minor and patch; a missing part counts as 0. Only digits
/// and points make a version, since it becomes part of an address and of a file name.
bool isNewerVersion(const std::string& version, const std::string& than);

} // namespace qb
