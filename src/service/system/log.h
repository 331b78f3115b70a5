// Tells whoever runs the service about a failure that no client can mend, and keeps the logs of what happened.
#pragma once

#include <cstdio>
#include <string>

namespace qb::service {

inline void logFailure(const std::string& subject, const std::string& reason) {
    std::fprintf(stderr, "quillbrook-service: %s: %s\n", subject.c_str(), reason.c_str());
}

/// Appends the line to the file, after the present time in UTC to the millisecond. Safe on any thread.
void appendToLog(const std::string& path, const std::string& line);

} // namespace qb::service
