/*
 * Configures the hour grid for a single day, with a look taken from the day view's style fields,
 * and turns a press on an hour label into a finished selection of that hour's cell.
 */
#include "widgets/calendar/hours/day_calendar.h"

#include "widgets/calendar/common/basic_cell.h"
#include "widgets/calendar/hours/day_calendar_top_panel.h"

namespace qb {

DayCalendar::DayCalendar(const CalendarSetup& setup)
    : HourGridCalendar(setup, {setup.showDate, 1}, lookOf(*setup.style)) {}

// Static because the constructor calls it before the base class exists.
HourGridCalendar::Look DayCalendar::lookOf(const StyleItemVO& style) {
    return {.type = CalendarType::DAY,
            .showTimeList = style.dayCalendar_ShowTimeList,
            .taskTitle = style.dayCalendar_TaskTitleLableTextFormat,
            .taskDescription = style.dayCalendar_TaskDescriptionLableTextFormat,
            .labels = {.hours = style.dayCalendar_LeftPanel_TimeHoursTextFormat,
                       .minutes = style.dayCalendar_LeftPanel_TimeMinutesTextFormat,
                       .line = BasicCell::COLOR_LINE_BRIGHT},
            .halfHourAlpha = 0.7};
}

void DayCalendar::build() {
    HourGridCalendar::build();
    // The base build() creates the label column, so the handler can be attached only after it.
    _leftPanel->setPressHandler({this, &DayCalendar::onLeftPanelMouseDown});
}

Ref<BasicTopPanel> DayCalendar::makeTopPanel() const {
    return make<DayCalendarTopPanel>(showDate(), style()->dayCalendar_TitleLableTextFormat);
}

void DayCalendar::onLeftPanelMouseDown(int hour) {
    // With one day, a cell's index is its hour: label 9 selects _cells[9].
    const BasicCell& cell = *_cells.at(hour);
    endSelection(cell, cell);
}

} // namespace qb
