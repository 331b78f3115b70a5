#pragma once

#include "base/event.h"
#include "base/value.h"

namespace qb {

/// What a stream tells of the metadata record of what it plays.
struct MetaDataEvent {
    /// The stream's client has the record.
    static constexpr EventName<Value> GET_METADATA{"getMetadata"};
    /// The stream has taken in its first record.
    static constexpr EventName<Value> METADATA_APPLY{"metadataApply"};
};

} // namespace qb
