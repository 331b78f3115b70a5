#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qb {

/// One of the zones that an account's owner can choose. Several options may share a value.
struct TimeZoneOption {
    int minutesEast;
    std::string_view place;
    /// What an account stores as its `timezone`.
    std::string_view value;
    bool useDaylightTime;
    /// Whether this option stands for its offset when the device's zone is guessed.
    bool defaultValue;

    /// "(GMT+05:30) Chennai".
    std::string label() const;
};

/// The zones on offer, with their offsets and daylight-saving rules. A value that no option carries counts as UTC.
class TimeZones {
public:
    TimeZones() = delete;

    /// The zone of a new account.
    static constexpr std::string_view DEFAULT_TIMEZONE_VALUE = "Etc/GMT";
    static constexpr double DAYLIGHT_SAVING_OFFSET = 3'600'000;

    static std::span<const TimeZoneOption> listZones();

    /// The milliseconds east of Greenwich, without daylight saving.
    static double getTimezoneOffset(std::string_view zone);
    /// `DAYLIGHT_SAVING_OFFSET` or 0, at a moment given in milliseconds since 1970. The rules switch at midnight.
    static double daylightTimeOffset(std::string_view zone, double utcTime);

    /// A zone with the device's standard offset, or the nearest one that an option has, that keeps daylight saving
    /// as the device does, if one does, and that stands for its offset, if one does.
    static std::string getTimezoneValue();
};

} // namespace qb
