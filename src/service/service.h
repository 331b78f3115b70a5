// The local service as a program: it serves until it is told to stop.
#pragma once

#include <string>
#include <vector>

namespace qb::service {

/// Begins the last line of the start-up output; the path of the deployment file follows.
inline constexpr std::string_view READY_LINE = "Ready. Deployment file: ";

/// Returns the exit status, after SIGTERM or SIGINT.
int runService(const std::vector<std::string>& arguments);

} // namespace qb::service
