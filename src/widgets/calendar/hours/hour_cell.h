#pragma once

#include "ui/core/app_colors.h"
#include "widgets/calendar/common/basic_cell.h"

namespace qb {

/// One hour of the day view or the week view, with a fainter line at the half hour.
class HourCell : public BasicCell {
public:
    HourCell(Date date, double halfHourAlpha) : BasicCell(date), _halfHourAlpha(halfHourAlpha) {}

    void draw() override {
        Graphics& pen = drawGround(AppColors::BLACK, COLOR_LINE_BRIGHT);
        pen.lineStyle(1, COLOR_LINE_BRIGHT, _halfHourAlpha).moveTo(0, _height / 2).lineTo(_width, _height / 2);
        if (isToday())
            pen.lineStyle(1, COLOR_TODAY).moveTo(0, 0).lineTo(0, _height).moveTo(_width, 0).lineTo(_width, _height);
    }

private:
    double _halfHourAlpha;
};

} // namespace qb
