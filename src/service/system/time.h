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
/// The present offset from UTC in seconds, daylight saving included, by the clients' table of zones; 0 for a value
/// that the table does not carry.
int zoneOffset(const std::string& zone);

/// The first and the last millisecond of one calendar day in an account's zone. The zone is reckoned as the clients
/// reckon it, by their table of zones (`TimeZones`), so that the day is the one that they show for the account; a
/// value that the table does not carry counts as UTC. A day on which daylight saving begins or ends has 23 or 25 hours.
struct DaySpan {
    std::int64_t first;
    std::int64_t last;
};
/// The day whose date `wallClock` reads in UTC: clients write a picked day as its wall-clock time with the digits
/// of UTC, for only the account's zone tells which moment that is.
DaySpan wallDayIn(std::int64_t wallClock, const std::string& zone);
/// The day on which the moment `ms` falls in the zone.
DaySpan dayAround(std::int64_t ms, const std::string& zone);

} // namespace qb::service
