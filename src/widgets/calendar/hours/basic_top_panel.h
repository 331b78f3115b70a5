#pragma once

#include "base/date.h"
#include "ui/kit/calendar_no_scale_sprite.h"

namespace qb {

/// The heading of the day view or the week view, which names the days and marks today.
class BasicTopPanel : public CalendarNoScaleSprite {
public:
    static constexpr double HEIGHT = 20;

    virtual void setCurrentDate(Date now) = 0;

protected:
    BasicTopPanel() : CalendarNoScaleSprite(1, HEIGHT) {}
};

} // namespace qb
