#pragma once

#include "model/fwd.h"

#include <string>
#include <string_view>

namespace qb {

enum class DisplayMediaType;

/// The texts around a comment: its cleaning before it is sent, and the label of the moment that it points at.
class CommentTexts {
public:
    CommentTexts() = delete;

    /// Without blanks at the start and the end of any line, and without empty lines.
    static std::string clean(std::string_view text);
    /// "0h:mm:ss:ff" of a seek point, for media with `keyframes` pictures between seek points.
    static std::string timeText(int seekPoint, double keyframes, double fps);
    /// "page - 3", "time - 00:00:48:00" or "frame - 84"; without media, a page.
    static std::string momentLabel(int frame, const File* media, DisplayMediaType display);
    /// Whether the media is counted in seek points rather than pages.
    static bool hasSeekPoints(const File* media);
};

} // namespace qb
