#pragma once

#include "ui/core/app_colors.h"
#include "ui/kit/no_scale_sprite.h"

namespace qb {

/// A block of one body column of the timeline: one upper unit wide, striped by rows.
class GanttCalendarCell : public NoScaleSprite {
public:
    static constexpr Color EVEN_ROW = AppColors::NIGHT_1;
    static constexpr Color ODD_ROW = AppColors::NIGHT_3;
    static constexpr Color LINE = AppColors::NIGHT_4;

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
