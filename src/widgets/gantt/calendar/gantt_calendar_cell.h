#pragma once

#include "ui/core/app_colors.h"
#include "ui/kit/no_scale_sprite.h"

namespace qb {

/// A block of one body column of the timeline: one upper unit wide, striped by rows.
class GanttCalendarCell : public NoScaleSprite {
public:
    static constexpr Color EVEN_ROW = AppColors::GANTT_EVEN_ROW;
    static constexpr Color ODD_ROW = AppColors::GANTT_ODD_ROW;
    static constexpr Color LINE = AppColors::GANTT_ROW_LINE;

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
