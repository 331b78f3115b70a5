#pragma once

#include "base/ref.h"
#include "platform/text/text_format.h"

namespace qb {

class DisplayObject;
class ICalendarHost;

/// How the calendar widget looks and what it allows. A change shows after `KVCalendar::updateStyle`.
/// What a text format leaves unnamed comes from its reader's own look.
struct StyleItemVO : Object {
    static constexpr unsigned MONTH_FIRST_12_HOURS = 0;
    static constexpr unsigned DAY_FIRST_24_HOURS = 1;

    bool dayFirst() const { return dateFormat == DAY_FIRST_24_HOURS; }

    TextFormat topPanel_DateLableTextFormat;

    TextFormat monthCalendar_CellLableTextFormat;
    TextFormat monthCalendar_TaskTitleLableTextFormat;
    TextFormat monthCalendar_TaskDescriptionLableTextFormat;

    TextFormat dayCalendar_TaskTitleLableTextFormat;
    TextFormat dayCalendar_TaskDescriptionLableTextFormat;
    TextFormat dayCalendar_TitleLableTextFormat;
    TextFormat dayCalendar_LeftPanel_TimeHoursTextFormat;
    TextFormat dayCalendar_LeftPanel_TimeMinutesTextFormat;
    /// Without the hours, the all-day strip fills the view.
    bool dayCalendar_ShowTimeList = true;

    TextFormat weekCalendar_TaskTitleLableTextFormat;
    TextFormat weekCalendar_TaskDescriptionLableTextFormat;
    TextFormat weekCalendar_TitleLableTextFormat;
    TextFormat weekCalendar_LeftPanel_TimeHoursTextFormat;
    TextFormat weekCalendar_LeftPanel_TimeMinutesTextFormat;
    bool weekCalendar_ShowTimeList = true;

    bool agendaCalendar_AllowAnimation = false;
    TextFormat agendaCalendar_CellTextFormat;
    TextFormat agendaCalendar_SubCellsTextFormat;

    TextFormat allDayPanel_TaskTextFormat;

    unsigned dateFormat = DAY_FIRST_24_HOURS;
    /// Follows the pointer over a bar. Its owner fills it on `ToolEvent::TOOL_OVER`.
    Ref<DisplayObject> tooltipWindow;
    /// Whether bars can be dragged and resized.
    bool allowEdit = true;
    /// Without one, views remember no scroll position, show no hint, and use the device's zone.
    Weak<ICalendarHost> host;
};

} // namespace qb
