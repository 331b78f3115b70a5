/*
 * Shows a piece in one of two forms: a timed item within one day as text on an invisible ground,
 * anything else as the base class's bar. `isTextOnly` decides this for the look, the caption and
 * the background, which have to agree.
 */
#include "widgets/calendar/month/month_calendar_task_tool.h"

#include "widgets/calendar/common/calendar_text.h"

namespace qb {

static bool isTextOnly(const TaskItemVO& item) {
    return !item.allDay && !item.isFolder && item.startDate().sameDay(item.endDate());
}

MonthCalendarTaskTool::MonthCalendarTaskTool(const Ref<TaskItemVO>& item, const Ref<StyleItemVO>& style)
    : BasicCalendarTool(item, style, lookOf(*item, *style)) {}

BasicCalendarTool::Look MonthCalendarTaskTool::lookOf(const TaskItemVO& item, const StyleItemVO& style) {
    Look look{.title = style.monthCalendar_TaskTitleLableTextFormat,
              .description = style.monthCalendar_TaskDescriptionLableTextFormat,
              .textY = 5,
              .zones = Zones::SIDES};
    // No bar is drawn here to carry the item's colour, so the text does.
    if (isTextOnly(item))
        look.title.color = item.color;
    return look;
}

std::string MonthCalendarTaskTool::caption() const {
    const TaskItemVO& item = *itemVO();
    if (isTextOnly(item))
        return getTimeStringFromDate(item.startDate(), style()) + " " + item.title;
    // A piece that carries on from an earlier week shows the bare title; only the item's first
    // piece gets the base caption.
    const bool continues = lengthType() == LengthType::LEFT || lengthType() == LengthType::ALL;
    return continues ? item.title : BasicCalendarTool::caption();
}

void MonthCalendarTaskTool::drawBackground(Graphics& graphics) {
    if (isTextOnly(*itemVO()))
        graphics.beginFill(0, 0).drawRect(0, 0, _width, _height);
    else
        BasicCalendarTool::drawBackground(graphics);
}

} // namespace qb
