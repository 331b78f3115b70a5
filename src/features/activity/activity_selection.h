#pragma once

#include "features/activity/activity_item.h"

namespace qb {

class Place;

/// A span of time in milliseconds, start included, end excluded, with the local midnight that begins today.
struct ActivityPeriod {
    double start = 0;
    double end = 0;
    double todayMidnight = 0;

    /// False for a moment that is not a number.
    bool holds(double moment) const { return start <= moment && moment < end; }
};

/// Chooses the entries that the feed shows for a place, and how each shows its time.
class ActivitySelection {
public:
    struct Result {
        ActivityItems listed;
        /// Files whose entry waits until their upload ends.
        Tasks heldBack;
    };

    ActivitySelection() = delete;

    /// The entries that happened inside the place in the period, in building order.
    static Result ofPeriod(const ActivityItems& items, const Accounts& accounts, const Place& place,
                           const ActivityPeriod& period);
    /// The files inside the place that upload or download now.
    static ActivityItems ofTransfers(const ActivityItems& items, const Place& place);
    /// "time" for a moment of today, up to and including the next midnight, and "date" otherwise.
    static std::string_view dateTypeOf(double created, double todayMidnight);
    /// Whether a file whose upload has just ended joins a list that shows those entries for the place.
    static bool joinsAfterUpload(const ActivityItem& file, const ActivityItems& listed, const Place& place,
                                 const ActivityPeriod& period);
};

} // namespace qb
