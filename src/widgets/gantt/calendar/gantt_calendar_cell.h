#pragma once

#include "ui/kit/no_scale_sprite.h"

namespace qb {

/// A block of one body column of the timeline: one upper unit wide, striped by rows.
class GanttCalendarCell : public NoScaleSprite {
public:
    static constexpr Color EVEN_ROW = 0x151A20;
    static constexpr Color ODD_ROW = 0x232930;
    static constexpr Color LINE = 0x3D454D;

    /// `firstRow` is the row at the block's top, which sets the stripes' order.
    GanttCalendarCell(double startDate, double endDate, int firstRow = 0);

    double startDate;
    double endDate;
    double length() const { return endDate - startDate; }

    void update() override;

private:
    int _firstRow;
};

} // namespace qb
