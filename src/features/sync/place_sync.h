#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

class DataMenu;

/// What the workspace and project controllers share: the navigator's view of a place, and the listing flags.
class PlaceSync {
public:
    PlaceSync() = delete;

    /// Whether the navigator lists places of that kind: those among files, or those among calendars.
    static bool isListed(const DataMenu& navigator, const Place& place);
    /// Applies `isFile` and `isCalendar` where the record has them.
    static void applyListing(Place& place, const Value& record);
    /// Cancels the signed-in user's uploads into the files of a project, and forgets the others' upload notices.
    static void dropUploads(const Project& project);
};

} // namespace qb
