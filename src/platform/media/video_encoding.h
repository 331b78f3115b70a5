// How pictures are encoded for publishing. The defaults suit a camera in a call.
#pragma once

#include <string>

namespace qb {

struct VideoEncoding {
    int quality = 80;          ///< 1 to 100.
    int maxBitsPerSecond = 0;  ///< 0 is no limit.
    int keyFrameInterval = 30; ///< In pictures.
    std::string preset = "superfast";
    std::string profile = "baseline";
    std::string level = "";      ///< Such as "31"; empty lets the encoder choose.
    std::string x264Params = ""; ///< Such as "keyint=45:keyint_min=30"; holds over the fields above.
    /// Still pictures with fine detail, such as a shared screen: under a rate cap, every key frame gets the bits since
    /// the last one, and the pictures between are not refined past it.
    bool screen = false;
    bool operator==(const VideoEncoding&) const = default;
};

} // namespace qb
