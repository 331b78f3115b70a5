#pragma once

namespace qb {

/// The durations that screens share. A duration that one screen alone has stays in that screen as a named constant.
struct AppTimes {
    AppTimes() = delete;

    static constexpr double FADE_SECONDS = 0.3; // a picture that arrives, or a part that comes or goes, fades this long
    static constexpr double BALLOON_MS = 3000;  // the message balloons of forms stay this long
};

} // namespace qb
