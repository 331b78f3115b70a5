#pragma once

#include "features/viewers/video/seek_point.h"
#include "model/fwd.h"

namespace qb {

/// The seek points of a media, as its record describes them: at its key frames when it lists them, else evenly
/// spaced by its frame rate and the pictures per seek point. Annotations are kept by index in this table, so it must
/// come out the same on every client.
class SeekPointTable {
public:
    SeekPointTable() = delete;

    /// Empty when the record describes no seek points; the stream's own table stands then.
    static SeekPoints fromRecord(const File& record, std::int64_t totalBytes);
    /// A table that frames can be counted in: at least the seek point at 0 s.
    static SeekPoints usable(SeekPoints table);
};

} // namespace qb
