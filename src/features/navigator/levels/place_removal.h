#pragma once

#include "model/fwd.h"

namespace qb {

class DataMenu;

/// Takes what the service has deleted, or the user has left, out of the store and the navigator.
class PlaceRemoval {
public:
    PlaceRemoval() = delete;

    /// Ignores a file that was never created, and whatever is no place of the navigator.
    static void remove(DataMenu& navigator, const Ref<Place>& item);
    /// Files still waiting for their creation are left out.
    static void removeFiles(const Tasks& files);
};

} // namespace qb
