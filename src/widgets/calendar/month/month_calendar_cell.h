#pragma once

#include "widgets/calendar/common/day_band_cell.h"

namespace qb {

/// A day of the month view. Bars lie in numbered slots under its band; those that find no room are counted at its foot.
class MonthCalendarCell : public DayBandCell {
public:
    MonthCalendarCell(Date date, const TextFormat& format);

    void freeSlots() { _takenSlots.clear(); }
    int slotCount() const;
    bool isFree(int slot) const;
    void take(int slot);
    /// In the parent's coordinates.
    double slotY(int slot) const;
    /// The lowest slots reach into the foot, and are not shown.
    bool showsSlot(int slot) const;

    int hidedTasks() const { return _hidedTasks; }
    void setHidedTasks(int count);

    void draw() override;

private:
    void placeCount();

    std::vector<int> _takenSlots;
    int _hidedTasks = 0;
    Ref<PlainTextField> _hidedTasksLable;
};

} // namespace qb
