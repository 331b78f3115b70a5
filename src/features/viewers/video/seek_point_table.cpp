#include "features/viewers/video/seek_point_table.h"

#include "model/media/file.h"
#include "platform/system/platform.h"

#include <cmath>

namespace qb {
namespace {

constexpr double STEP_UNITS = 10'000'000;
/// A rate of exactly 25 is counted a little higher, so that a clip's last seek point is not lost to rounding.
constexpr double PAL_RATE = 25;
constexpr double PAL_RATE_COUNTED = 25.01;
/// Short clips on one system show the picture before a key frame unless the seek lands a little later.
constexpr double SHORT_CLIP_SECONDS = 2;
constexpr double SHORT_CLIP_SHIFT = 0.06;

double roundTo3(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

SeekPoints atKeyFrames(const File& record, std::int64_t totalBytes) {
    const std::size_t count = record.iframes.size();
    const std::int64_t share = totalBytes / static_cast<std::int64_t>(count);
    const bool shift = Platform::isWindows() && record.duration <= SHORT_CLIP_SECONDS;
    SeekPoints table;
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        table.push_back(
            {record.iframes[i] + (shift && !last ? SHORT_CLIP_SHIFT : 0), share * static_cast<std::int64_t>(i)});
    }
    return table;
}

SeekPoints evenlySpaced(const File& record, std::int64_t totalBytes) {
    const double rate = record.fps == PAL_RATE ? PAL_RATE_COUNTED : record.fps;
    if (!(rate > 0) || !(record.keyframes > 0))
        return {};
    const double count = std::floor(rate * record.duration / record.keyframes);
    if (!(count >= 1))
        return {};
    const double step = std::floor(record.duration * STEP_UNITS / count);
    const std::int64_t share = totalBytes / static_cast<std::int64_t>(count);
    SeekPoints table;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(count); ++i)
        table.push_back({roundTo3(step * static_cast<double>(i) / STEP_UNITS), share * i});
    return table;
}

} // namespace

SeekPoints SeekPointTable::fromRecord(const File& record, std::int64_t totalBytes) {
    if (!record.iframes.empty())
        return atKeyFrames(record, totalBytes);
    if (record.duration > 0)
        return evenlySpaced(record, totalBytes);
    return {};
}

SeekPoints SeekPointTable::usable(SeekPoints table) {
    if (table.empty())
        table.push_back({0, 0});
    return table;
}

} // namespace qb
