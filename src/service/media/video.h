// Encodes a video in its qualities, with evenly spaced seek points, and cuts it at one of them.
#pragma once

#include "service/media/ffmpeg.h"
#include "service/media/rendition.h"

#include <string>
#include <vector>

namespace qb::service {

/// A player reaches the other qualities by putting their percent in place of the "100".
inline constexpr const char* BEST_VIDEO = "100.mp4";

/// One size that a video is encoded in: its key ("1080", "720" or "480"), the percent that names its file, and its
/// size in pixels.
struct VideoQuality {
    std::string key;
    std::string percent;
    int width = 0;
    int height = 0;

    std::string fileName() const { return percent + ".mp4"; }
    bool operator==(const VideoQuality&) const = default;
};

/// The best first: the source's own size up to 1080 lines, under the smallest key that holds it; then each smaller
/// key.
std::vector<VideoQuality> videoQualities(int width, int height);

Rendition convertVideo(const Conversion& conversion, const Probe& source);

/// The index of the last seek point at or before `seconds`.
int seekPointAt(const Rendition& video, double seconds);
/// Copies the video from a seek point to its end, as a whole file with the remaining duration.
void cutVideo(const std::string& source, const Rendition& video, int seekPoint, const std::string& target);

} // namespace qb::service
