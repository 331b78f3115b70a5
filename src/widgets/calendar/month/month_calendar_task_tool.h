#pragma once

#include "widgets/calendar/basic_calendar_tool.h"

namespace qb {

/// The piece of an item that lies in one week of the month view. A timed item within one day is only coloured text.
class MonthCalendarTaskTool : public BasicCalendarTool {
public:
    MonthCalendarTaskTool(const Ref<TaskItemVO>& item, const Ref<StyleItemVO>& style);

protected:
    std::string caption() const override;
    void drawBackground(Graphics& graphics) override;

private:
    static Look lookOf(const TaskItemVO& item, const StyleItemVO& style);
};

} // namespace qb
