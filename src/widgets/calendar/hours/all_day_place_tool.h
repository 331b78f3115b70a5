#pragma once

#include "widgets/calendar/basic_calendar_tool.h"

namespace qb {

/// A bar of the all-day strip. Only the week's bars have edges to drag.
class AllDayPlaceTool : public BasicCalendarTool {
public:
    AllDayPlaceTool(Ref<TaskItemVO> item, const Ref<StyleItemVO>& style, bool inWeek)
        : BasicCalendarTool(std::move(item), style,
                            {.title = style->allDayPanel_TaskTextFormat,
                             .description = style->allDayPanel_TaskTextFormat,
                             .textY = 3,
                             .zones = inWeek ? Zones::SIDES : Zones::NONE}) {}

protected:
    bool showsZone(ItemEdge edge) const override {
        return edge == ItemEdge::START || BasicCalendarTool::showsZone(edge);
    }
};

} // namespace qb
