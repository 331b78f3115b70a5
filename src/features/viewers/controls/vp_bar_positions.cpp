/*
 * Converts between seek points and the texts of the scrub bar, in time code or in picture numbers.
 * Time code goes through the controller's list of seek point times one way and the player's search
 * by seconds the other. Picture numbers scale by the file's pictures per seek point, or equal the
 * seek point when that is not known. Typed text that cannot be read counts as zero instead of
 * failing.
 */
#include "features/viewers/controls/vp_bar_positions.h"

#include "features/viewers/video/frame2_time_util.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/media/file.h"
#include "model/users/user_info.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace qb {
namespace {

constexpr double SECONDS_PER_MINUTE = 60;
constexpr double SECONDS_PER_HOUR = 3600;
constexpr double DEFAULT_RATE = 30;

std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number, so "12a" is refused. The parser also accepts "inf" and
    // "nan", which the last test keeps out.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double wholePart(std::string_view text) {
    return std::max(0.0, std::floor(number(text).value_or(0)));
}

// Pictures per seek point, when the controller has a record that tells them.
std::optional<double> picturesPerSeekPoint(const VideoController& controller) {
    // Refusing zero and below also keeps the division in getFrameFromInput valid.
    if (!controller.file() || controller.file()->keyframes <= 0)
        return std::nullopt;
    return controller.file()->keyframes;
}

} // namespace

DisplayMediaType VPBarPositions::mode() {
    const Ref<User> user = UserInfo::user();
    return user ? user->displayMediaType() : DisplayMediaType::TIME_CODE;
}

// Without a colon the text is seconds and keeps its fraction, as in "90.5". With colons each part
// is cut to a whole number: "1:30" gives 90 and "1:02:03" gives 3723. An unreadable part adds
// nothing.
double VPBarPositions::getTimeFromString(std::string_view text) {
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos)
        return std::max(0.0, number(text).value_or(0));
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string_view::npos)
        return wholePart(text.substr(0, first)) * SECONDS_PER_MINUTE + wholePart(text.substr(first + 1));
    return wholePart(text.substr(0, first)) * SECONDS_PER_HOUR +
           wholePart(text.substr(first + 1, second - first - 1)) * SECONDS_PER_MINUTE +
           wholePart(text.substr(second + 1));
}

std::string VPBarPositions::getTimeDisplayValue(const VideoController& controller, unsigned frame,
                                                DisplayMediaType mode) {
    if (mode == DisplayMediaType::TIME_CODE) {
        const std::vector<double>& times = controller.frames();
        // A seek point past the end of the list shows as time zero.
        return Frame2TimeUtil::normalizeTimeSecondsString(frame < times.size() ? std::to_string(times[frame]) : "0");
    }
    const std::optional<double> pictures = picturesPerSeekPoint(controller);
    if (!pictures)
        return std::to_string(frame);
    return std::to_string(static_cast<long long>(std::max(0.0, std::round(*pictures * frame))));
}

// Gives the picture's place within its second, with at least two digits. At 12 pictures per seek
// point and a rate of 25, seek point 7 is picture 84, and 84 modulo 25 gives "09".
std::string VPBarPositions::pictureCounter(const VideoController& controller, int seekPoint) {
    const std::optional<double> pictures = picturesPerSeekPoint(controller);
    const double picture = pictures ? std::round(*pictures * seekPoint) : seekPoint;
    const double rate = !controller.frames().empty() && controller.videoFPS != 0 ? controller.videoFPS : DEFAULT_RATE;
    if (!std::isfinite(rate))
        return "00";
    const auto within = static_cast<long long>(std::max(0.0, std::fmod(picture, rate)));
    return (within < 10 ? "0" : "") + std::to_string(within);
}

unsigned VPBarPositions::getFrameFromInput(const VideoController& controller, std::string_view text,
                                           DisplayMediaType mode) {
    // A negative search result becomes seek point 0 instead of wrapping to a huge unsigned value.
    if (mode == DisplayMediaType::TIME_CODE)
        return static_cast<unsigned>(std::max(0, controller.video()->sekToFrame(getTimeFromString(text))));
    const double typed = wholePart(text);
    const std::optional<double> pictures = picturesPerSeekPoint(controller);
    // Rounding down picks the seek point at or before the typed picture: at 12 per seek point, 84
    // to 95 all give 7.
    const double frame = pictures ? std::floor(typed / *pictures) : typed;
    // Converting a double beyond the unsigned range is undefined, so the value is capped first.
    return static_cast<unsigned>(std::min(frame, static_cast<double>(std::numeric_limits<unsigned>::max())));
}

} // namespace qb
