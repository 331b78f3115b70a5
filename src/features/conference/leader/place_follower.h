#pragma once

#include "base/timer.h"
#include "base/value.h"
#include "model/data_type.h"
#include "model/fwd.h"

namespace qb {

/// Walks the navigator to the leader's place, one level at a time, and passes on what he does to the file there.
class PlaceFollower : public Object {
public:
    /// Selects a place, or nothing, on one level of the navigator.
    using Selector = Callback<DataType, const Ref<Place>&>;

    explicit PlaceFollower(Selector select);

private:
    void leaderActivityHandler(const Value& message);
    /// False when the navigator shows the target on this level and all below it.
    bool selectMenuItems(std::size_t fromLevel);

    Selector _select;
    /// From the account down to the file; empty below the leader's place.
    std::vector<Ref<Place>> _target;
    Ref<Timer> _pause;
    std::size_t _nextLevel = 0;
};

} // namespace qb
