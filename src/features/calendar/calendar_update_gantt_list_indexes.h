#pragma once

#include "features/calendar/calendar_operation.h"

namespace qb {

struct AMFResult;

/// A record's position among its siblings in the gantt.
struct GanttRowIndex {
    Id id = 0;
    int index = 0;
};

/// Saves the order of the gantt's rows, which the stored records take at once. Once it is saved, the other users hear
/// of each record whose place among its siblings changed, except `toldByCompletion`: the row whose completion saves
/// it under a new parent, and so tells it once, at its new place.
class CalendarUpdateGanttListIndexes : public CalendarOperation<> {
public:
    explicit CalendarUpdateGanttListIndexes(std::vector<GanttRowIndex> rows, const Completion& onComplete = {},
                                            Id toldByCompletion = 0);

private:
    void build() override;
    void onAnswer(const AMFResult& answer);
    void undo();

    std::vector<GanttRowIndex> _rows;
    Id _toldByCompletion = 0;
    std::vector<Id> _moved;
};

} // namespace qb
