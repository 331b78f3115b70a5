#pragma once

#include "model/fwd.h"

#include <vector>

namespace qb {

/// Which marks the user chose to take off.
struct TagChoice {
    bool newTags = false;
    bool comments = false;
    bool stars = false;
};

/// Takes the chosen marks off the places and everything below them, children before their parents, and tells the
/// service of each item that changed.
void clearTags(const std::vector<Ref<Place>>& scope, const TagChoice& choice);

} // namespace qb
