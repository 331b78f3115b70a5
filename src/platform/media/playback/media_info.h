// What a recording tells about itself.
#pragma once

#include <cstdint>
#include <vector>

namespace qb {

struct MediaInfo {
    struct KeyFrame {
        double time;
        int64_t position;
    };

    double duration = 0;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    bool hasSound = false;
    std::vector<KeyFrame> keyFrames;
};

} // namespace qb
