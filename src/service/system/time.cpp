#include "service/system/time.h"

#include "base/time_zones.h"

#include <chrono>
#include <ctime>

namespace qb::service {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string utcText(std::int64_t ms, const char* format) {
    const std::time_t seconds = ms / SECOND_MS;
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    char text[64];
    return {text, std::strftime(text, sizeof text, format, &fields)};
}

namespace {

std::int64_t floorToDay(std::int64_t wallClock) {
    return wallClock - ((wallClock % DAY_MS) + DAY_MS) % DAY_MS;
}

/// When the day that `wallDay` names begins. Daylight saving switches at the zone's own midnight, so a day that
/// begins in it starts an hour earlier; the first day of it has 23 hours and the first after it 25.
std::int64_t startOfWallDay(std::int64_t wallDay, const std::string& zone) {
    const auto standard = wallDay - static_cast<std::int64_t>(TimeZones::getTimezoneOffset(zone));
    const auto daylight = standard - static_cast<std::int64_t>(TimeZones::DAYLIGHT_SAVING_OFFSET);
    return TimeZones::daylightTimeOffset(zone, static_cast<double>(daylight)) != 0 ? daylight : standard;
}

} // namespace

int zoneOffset(const std::string& zone) {
    const double now = static_cast<double>(nowMs());
    return static_cast<int>((TimeZones::getTimezoneOffset(zone) + TimeZones::daylightTimeOffset(zone, now)) /
                            SECOND_MS);
}

DaySpan wallDayIn(std::int64_t wallClock, const std::string& zone) {
    const std::int64_t day = floorToDay(wallClock);
    return {startOfWallDay(day, zone), startOfWallDay(day + DAY_MS, zone) - 1};
}

DaySpan dayAround(std::int64_t ms, const std::string& zone) {
    const auto moment = static_cast<double>(ms);
    const double shift = TimeZones::getTimezoneOffset(zone) + TimeZones::daylightTimeOffset(zone, moment);
    return wallDayIn(ms + static_cast<std::int64_t>(shift), zone);
}

} // namespace qb::service
