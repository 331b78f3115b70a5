#pragma once

#include "base/date.h"

/// The measures of the hour grid. It follows the wall clock, so a row means the same time on every day of the year.
namespace qb::hour_scale {

inline constexpr int HOURS = 24;
inline constexpr int MINUTES_IN_HOUR = 60;
inline constexpr int MINUTES_IN_QUARTER = 15;
inline constexpr int QUARTERS = HOURS * MINUTES_IN_HOUR / MINUTES_IN_QUARTER;

inline constexpr double CELL_HEIGHT = 40;
inline constexpr double QUARTER_HEIGHT = CELL_HEIGHT * MINUTES_IN_QUARTER / MINUTES_IN_HOUR;
inline constexpr double DAY_HEIGHT = HOURS * CELL_HEIGHT;
inline constexpr double LABELS_WIDTH = 50;

constexpr double heightOfMinutes(double minutes) {
    return minutes * CELL_HEIGHT / MINUTES_IN_HOUR;
}

/// Seconds are left out.
inline double yOf(Date time) {
    return heightOfMinutes(time.hours() * MINUTES_IN_HOUR + time.minutes());
}

/// The quarter hour of `day` that is nearest to `y`. Below the last row lies the next day.
inline Date snappedTime(Date day, double y) {
    const int minutes = static_cast<int>(y * MINUTES_IN_HOUR / CELL_HEIGHT);
    return day.setTimeOfDay(0, (minutes + MINUTES_IN_QUARTER / 2) / MINUTES_IN_QUARTER * MINUTES_IN_QUARTER);
}

} // namespace qb::hour_scale
