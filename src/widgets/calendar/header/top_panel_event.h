/*
 * Holds the names under which presses of the header's buttons are announced; none carries data, so
 * a listener tells the buttons apart by name and must find the date it needs elsewhere.
 */
#pragma once

#include "base/event.h"

namespace qb {

/// A button of the calendar's header went down.
struct TopPanelEvent {
    static constexpr EventName<> TODAY_BUTTON_PRESSED{"todayButtonPressed"};
    static constexpr EventName<> PREV_BUTTON_PRESSED{"prevButtonPressed"};
    static constexpr EventName<> NEXT_BUTTON_PRESSED{"nextButtonPressed"};
    static constexpr EventName<> DAY_BUTTON_PRESSED{"dayButtonPressed"};
    static constexpr EventName<> WEEK_BUTTON_PRESSED{"weekButtonPressed"};
    static constexpr EventName<> MONTH_BUTTON_PRESSED{"monthButtonPressed"};
    static constexpr EventName<> AGENDA_BUTTON_PRESSED{"agendaButtonPressed"};
};

} // namespace qb
