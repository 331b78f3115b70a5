// Tells whoever runs the service about a failure that no client can mend.
#pragma once

#include <cstdio>
#include <string>

namespace qb::service {

inline void logFailure(const std::string& subject, const std::string& reason) {
    std::fprintf(stderr, "quillbrook-service: %s: %s\n", subject.c_str(), reason.c_str());
}

} // namespace qb::service
