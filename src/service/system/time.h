// The service's clock, and the forms in which it writes times.
#pragma once

#include <cstdint>
#include <string>

namespace qb::service {

inline constexpr std::int64_t SECOND_MS = 1000;
inline constexpr std::int64_t HOUR_MS = 3600 * SECOND_MS;
inline constexpr std::int64_t DAY_MS = 24 * HOUR_MS;

/// Milliseconds since 1970, the unit of every time in the store.
std::int64_t nowMs();
/// By default "2024-03-09 17:05:00", which sorts as text.
std::string utcText(std::int64_t ms, const char* format = "%Y-%m-%d %H:%M:%S");
/// The present offset from UTC in seconds; 0 for a zone that the system does not know.
int zoneOffset(const std::string& zone);

} // namespace qb::service
