#pragma once

#include <cstdint>
#include <vector>

namespace qb {

/// A place that a video can be moved to, and what its frames are counted in: annotations, bookmarks, comments and
/// the shared playback status name a seek point by its index in the table.
struct SeekPoint {
    double time = 0;
    std::int64_t offset = 0;

    bool operator==(const SeekPoint&) const = default;
};

using SeekPoints = std::vector<SeekPoint>;

} // namespace qb
