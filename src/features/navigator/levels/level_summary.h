#pragma once

#include "base/callback.h"
#include "features/navigator/levels/dm_tab_title_button.h"
#include "model/fwd.h"

#include <unordered_set>

namespace qb {

/// Keeps the `LevelMarks` of a set of places current, at a cost that does not grow with their number.
class LevelSummary : public Object {
public:
    explicit LevelSummary(Callback<LevelMarks> onChange) : _onChange(std::move(onChange)) {}

    void watch(Place& place);
    void forget(Place& place);

private:
    void note(const Place& place, const LevelMarks& own);

    Callback<LevelMarks> _onChange;
    LevelMarks _marks;
    std::unordered_set<const Place*> _changed;
    std::unordered_set<const Place*> _new;
    std::unordered_set<const Place*> _withUpload;
    std::unordered_set<const Place*> _uploading;
};

} // namespace qb
