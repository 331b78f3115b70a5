// Encodes a video in its qualities, with evenly spaced seek points, and cuts it at one of them.
#pragma once

#include "service/media/ffmpeg.h"
#include "service/media/rendition.h"

namespace qb::service {

/// A player reaches the other qualities by putting their percent in place of the "100".
inline constexpr const char* BEST_VIDEO = "100.mp4";

Rendition convertVideo(const Conversion& conversion, const Probe& source);

/// The index of the last seek point at or before `seconds`.
int seekPointAt(const Rendition& video, double seconds);
/// Copies the video from a seek point to its end, as a whole file with the remaining duration.
void cutVideo(const std::string& source, const Rendition& video, int seekPoint, const std::string& target);

} // namespace qb::service
