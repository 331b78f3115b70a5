// What the screen capture program is asked to do, read from its argument list.
#pragma once

#include "platform/media/video_encoding.h"

#include <optional>
#include <string>
#include <vector>

namespace qb {

struct CaptureOptions {
    static constexpr double DEFAULT_FPS = 15;
    static constexpr int DEFAULT_BITRATE = 200000;

    /// Ends the capture that the same client started, and captures nothing.
    bool stop = false;
    /// The name under which the screen is published.
    std::string stream;
    double fps = DEFAULT_FPS;
    int bitsPerSecond = DEFAULT_BITRATE;
    VideoEncoding encoding;
    /// Whether the pointer is drawn into the pictures.
    bool cursor = false;

    /// Empty, with the reason in `error`, for an unknown option, a missing value or a stream without a name.
    static std::optional<CaptureOptions> parse(const std::vector<std::string>& arguments, std::string& error);
};

} // namespace qb
