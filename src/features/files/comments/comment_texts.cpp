/*
 * Builds the strings that the form sends and the comment views show. clean() works line by line
 * through trimmedLine(), while momentLabel() chooses between page, time and picture number and
 * leaves the time code to timeText(). No state is kept between calls.
 */
#include "features/files/comments/comment_texts.h"

#include "base/text.h"
#include "model/media/file.h"
#include "model/users/user.h"

#include <cmath>

namespace qb {
namespace {

constexpr std::string_view BLANKS = " \t\r\n\f\v";
constexpr std::string_view LINE_BREAKS = "\r\n";
constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SECONDS_PER_MINUTE = 60;

std::string_view trimmedLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(BLANKS);
    // A line of blanks alone has to leave here: `first` is npos then, and substr() would throw on
    // it.
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(BLANKS) - first + 1);
}

std::string twoDigits(long long number) {
    return number < 10 ? concat("0", number) : concat(number);
}

} // namespace

std::string CommentTexts::clean(std::string_view text) {
    std::string cleaned;
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last break find_first_of() gives npos, and min() turns that into the end of
        // the text; `start` then becomes size + 1, which ends the loop. Each break character ends
        // a line, so "\r\n" yields an empty line in between, which is dropped: " a \r\n\r\n b"
        // becomes "a\nb".
        const std::size_t end = std::min(text.find_first_of(LINE_BREAKS, start), text.size());
        if (const std::string_view line = trimmedLine(text.substr(start, end - start)); !line.empty()) {
            if (!cleaned.empty())
                cleaned += '\n';
            cleaned += line;
        }
        start = end + 1;
    }
    return cleaned;
}

// The rounded `fps` must not be 0, as it is the divisor. Seek point 7 with 12 pictures between
// points at 25 fps is picture 84, or 3.36 seconds: 3 whole seconds take 75 pictures, 9 are left,
// and the text is "00:00:03:09".
std::string CommentTexts::timeText(int seekPoint, double keyframes, double fps) {
    const double rate = std::round(fps);
    const double pictures = seekPoint * keyframes;
    const double seconds = pictures / rate;
    const auto hours = static_cast<long long>(seconds / SECONDS_PER_HOUR);
    const auto minutes = static_cast<long long>((seconds - SECONDS_PER_HOUR * hours) / SECONDS_PER_MINUTE);
    const auto wholeSeconds = static_cast<long long>(seconds - SECONDS_PER_HOUR * hours - SECONDS_PER_MINUTE * minutes);
    const auto frames = static_cast<long long>(
        pictures - rate * (SECONDS_PER_HOUR * hours + SECONDS_PER_MINUTE * minutes + wholeSeconds));
    return concat("0", hours, ":", twoDigits(minutes), ":", twoDigits(wholeSeconds), ":", twoDigits(frames));
}

bool CommentTexts::hasSeekPoints(const File* media) {
    return media && (media->type == MediaType::VIDEO || media->type == MediaType::AUDIO);
}

// Without a frame rate there is no time to tell, and the picture number is the next best thing.
std::string CommentTexts::momentLabel(int frame, const File* media, DisplayMediaType display) {
    if (!hasSeekPoints(media))
        return concat("page - ", frame);
    // The rounded rate is tested because timeText() divides by it: 0.4 fps rounds to 0 and gets
    // the picture number instead.
    if (display == DisplayMediaType::TIME_CODE && std::round(media->fps) > 0)
        return "time - " + timeText(frame, media->keyframes, media->fps);
    return concat("frame - ", static_cast<long long>(frame * media->keyframes));
}

} // namespace qb
