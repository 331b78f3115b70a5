#pragma once

#include "base/ref.h"

#include <string>

namespace qb {

class DisplayObject;

/// How a stream player is made.
struct VideoPlayerParams {
    static constexpr const char* STANDARD = "standard";
    static constexpr const char* PSEUDO_STREAMING = "pseudoStreaming";
    static constexpr const char* RTMP_STREAMING = "rtmpStreaming";

    std::string url;
    std::string type = STANDARD;
    double width = 400;
    double height = 300;
    bool allowStageVideo = true;
    bool loop = false;
    bool useLoadEmulator = false;
    /// Shown over the middle of the player until the first metadata has come.
    Ref<DisplayObject> preloader;
    /// The seconds of the download after which playing starts by itself; below 0 it never does.
    double autoStartTime = -1;
    /// Every seek lands this many seconds later than asked.
    double simpleSeekOffset = 0;
};

} // namespace qb
