#pragma once

#include "model/fwd.h"

namespace qb {

/// What is selected on each level of the navigator. Any level may be empty.
struct Selection {
    Ref<Account> account;
    Ref<Company> company;
    Ref<Project> project;
    Ref<Task> task;

    /// The deepest selected place.
    Ref<Place> currentTarget() const;
    bool operator==(const Selection&) const = default;

    /// The navigator's present selection, which it sets before it announces a change.
    static const Selection& current();
    static void setCurrent(Selection selection);
};

} // namespace qb
