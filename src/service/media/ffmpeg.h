// Running ffmpeg and ffprobe on files that users have uploaded.
#pragma once

#include "service/system/program.h"

namespace qb::service {

inline constexpr int PREVIEW_SIZE = 480;
inline constexpr std::chrono::seconds ENCODING_TIME_LIMIT = std::chrono::hours(4);
inline constexpr std::chrono::seconds QUICK_TIME_LIMIT = std::chrono::minutes(2);

struct Probe {
    /// As shown: rotated, and with square pixels. 0 without a picture.
    int width = 0;
    int height = 0;
    double fps = 0;
    /// 0 where the container does not say.
    int frames = 0;
    double duration = 0;
};

Probe probe(const std::string& path, const std::stop_token& stop = {});

/// Admits only formats that hold their own data: a playlist posing as a video could name any file of this machine.
Command input(const std::string& path);
Command encodedSound();
void ffmpeg(const Command& arguments, std::chrono::seconds limit, const std::stop_token& stop = {});

/// Filters: the first never enlarges, the second crops to the middle.
std::string fitWithin(int side);
std::string fillSquare(int side);
/// Writes the first picture of `source`, filtered, in the format that `target`'s extension names.
void scalePicture(const std::string& source, const std::string& target, const std::string& filter,
                  const std::stop_token& stop = {});

} // namespace qb::service
