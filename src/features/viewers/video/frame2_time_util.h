#pragma once

#include <string>
#include <string_view>

namespace qb {

/// The text forms of a position in a video.
class Frame2TimeUtil {
public:
    Frame2TimeUtil() = delete;

    /// Seconds, given as the text of a number, as "mm:ss", or "h:mm:ss" from the first hour on; fractions are cut.
    /// A text that is no number counts as 0.
    static std::string normalizeTimeSecondsString(std::string_view seconds);
};

} // namespace qb
