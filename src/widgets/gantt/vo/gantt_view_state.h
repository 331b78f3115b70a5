#pragma once

namespace qb {

/// What the timeline shows: the time at its left edge, in ms, and its zoom level, 0 to 17.
struct GanttViewState {
    double startDate = 0;
    int zoom = 0;

    bool operator==(const GanttViewState&) const = default;
};

} // namespace qb
