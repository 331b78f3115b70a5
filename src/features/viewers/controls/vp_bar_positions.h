#pragma once

#include "model/users/user.h"

#include <string>
#include <string_view>

namespace qb {

class VideoController;

/// The texts that the scrub bar shows for a seek point, and the seek point that a typed text names, in the user's
/// display mode: a time code or a picture number.
class VPBarPositions {
public:
    VPBarPositions() = delete;

    /// The signed-in user's mode; time code without a user.
    static DisplayMediaType mode();
    /// Seconds in a typed time: "m:s", "h:m:rest" with whole parts, or a plain number of seconds with its fractions.
    /// Whatever is no number counts 0.
    static double getTimeFromString(std::string_view text);
    static std::string getTimeDisplayValue(const VideoController& controller, unsigned frame, DisplayMediaType mode);
    /// The picture within its second at a seek point, as two digits.
    static std::string pictureCounter(const VideoController& controller, int seekPoint);
    static unsigned getFrameFromInput(const VideoController& controller, std::string_view text, DisplayMediaType mode);
};

} // namespace qb
