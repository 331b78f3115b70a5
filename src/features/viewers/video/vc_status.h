#pragma once

#include "base/value.h"

namespace qb {

/// The playback state that a conference leader shares: the period, the repeat flag, whether it plays, and the seek
/// point shown.
struct VCStatus {
    unsigned firstFrame = 0;
    unsigned lastFrame = 0;
    unsigned frame = 0;
    bool repeat = false;
    bool status = false;

    Value toObject() const {
        return Value::record({{"firstFrame", firstFrame},
                              {"lastFrame", lastFrame},
                              {"repeat", repeat},
                              {"status", status},
                              {"frame", frame}});
    }
};

} // namespace qb
