// Tells whoever runs the service about a failure that no client can mend, and keeps the logs of what happened.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace qb::service {

inline void logFailure(const std::string& subject, const std::string& reason) {
    std::fprintf(stderr, "quillbrook-service: %s: %s\n", subject.c_str(), reason.c_str());
}

/// The most that a log holds: past it, the log becomes `PATH.1`, in place of the one there, and starts again.
constexpr std::uintmax_t LOG_LIMIT_BYTES = 8 << 20;

/// Appends the line to the file, after the present time in UTC to the millisecond, its control characters shown as
/// "?" so that it stays one line. Safe on any thread.
void appendToLog(const std::string& path, const std::string& line, std::uintmax_t longest = LOG_LIMIT_BYTES);

} // namespace qb::service
