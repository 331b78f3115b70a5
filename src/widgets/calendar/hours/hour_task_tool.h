/*
 * Gives a timed item's bar its text formats, its top and bottom drag zones, and a caption that
 * starts with the time.
 */
#pragma once

#include "widgets/calendar/basic_calendar_tool.h"
#include "widgets/calendar/common/calendar_text.h"

namespace qb {

/// The upright bar of a timed item on the hour grid.
class HourTaskTool : public BasicCalendarTool {
public:
    HourTaskTool(Ref<TaskItemVO> item, Ref<StyleItemVO> style, const TextFormat& title, const TextFormat& description)
        : BasicCalendarTool(std::move(item), std::move(style),
                            {.title = title, .description = description, .textY = 2, .zones = Zones::TOP_AND_BOTTOM}) {}

protected:
    // Built from the item's current dates at each call, so the text follows a change to them.
    std::string caption() const override {
        return getTimeStringFromDoubleDate(itemVO()->startDate(), itemVO()->endDate(), style()) + " " + itemVO()->title;
    }
};

} // namespace qb
