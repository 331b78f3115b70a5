/*
 * Sets up the hour grid for one week: the range starts at the Sunday of the date to show and runs
 * for seven days, and the week fields of the style are gathered into the look that the base class
 * takes.
 */
#include "widgets/calendar/hours/week_calendar.h"

#include "ui/core/app_colors.h"
#include "widgets/calendar/hours/week_calendar_top_panel.h"

namespace qb {

WeekCalendar::WeekCalendar(const CalendarSetup& setup)
    : HourGridCalendar(setup, {sundayOf(setup.showDate), DAYS_IN_WEEK}, lookOf(*setup.style)) {}

// Static, because it runs while the base class is still waiting for its arguments.
HourGridCalendar::Look WeekCalendar::lookOf(const StyleItemVO& style) {
    return {.type = CalendarType::WEEK,
            .showTimeList = style.weekCalendar_ShowTimeList,
            .taskTitle = style.weekCalendar_TaskTitleLableTextFormat,
            .taskDescription = style.weekCalendar_TaskDescriptionLableTextFormat,
            .labels = {.hours = style.weekCalendar_LeftPanel_TimeHoursTextFormat,
                       .minutes = style.weekCalendar_LeftPanel_TimeMinutesTextFormat,
                       .line = AppColors::GRAY_9},
            .halfHourAlpha = 0.4};
}

Ref<BasicTopPanel> WeekCalendar::makeTopPanel() const {
    return make<WeekCalendarTopPanel>(_days, style()->weekCalendar_TitleLableTextFormat);
}

} // namespace qb
