#pragma once

#include "base/value.h"
#include "model/fwd.h"

#include <map>

namespace qb {

/// What was drawn over the periods of one calendar record, by the period's frame key. It is kept beside the record, so
/// that saving or relaying the record neither carries nor overwrites it.
struct CalendarAnnotations {
    std::map<std::string, Strokes> drawings;
    std::map<std::string, std::vector<Ref<ArrowItemVO>>> arrows;
    std::map<std::string, std::vector<Ref<Note>>> notes;

    /// Decodes the three maps of a record that came from the service, and takes them off it.
    static CalendarAnnotations takeFrom(Value record);
};

} // namespace qb
