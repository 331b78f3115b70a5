#pragma once

#include "base/value.h"

namespace qb {

/// One of the video qualities that the service has produced of a media.
struct QualityType {
    /// The key: "1080", "720" or "480".
    std::string type;
    /// The percent of the full stream, which stands for the "100" in the media's address.
    std::string quality;
    unsigned width = 0;
    unsigned height = 0;
    /// In megabytes. This and the bit rate are not a number where unknown.
    double size = 0;
    double bitrate = 0;

    /// A record without a key gets the key and the percent that suit its height.
    static QualityType fromRecord(const Value& record);
    /// "1280x720"; empty unless both sides are known.
    std::string resolution() const;
};

/// Rounded to two decimals.
double toMegabytes(double bytes);

} // namespace qb
