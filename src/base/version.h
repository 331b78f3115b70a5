#pragma once

#include <string>

namespace qb {

/// The version of this build, such as "1.2.46".
std::string versionNumber();

} // namespace qb
