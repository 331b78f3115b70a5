#pragma once

#include "model/fwd.h"

namespace qb {

class DataMenu;

/// Decides where a session begins, and takes the navigator there level by level.
class StartPlace {
public:
    StartPlace() = delete;

    /// Goes to the place that the service has set for this one start. False when there is none.
    static bool applyStartDirectory(DataMenu& navigator);
    /// Goes to the saved place, else on a first start to the tutorial, else to the first account. False without one.
    static bool restore(DataMenu& navigator);
};

} // namespace qb
