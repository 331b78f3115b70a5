#pragma once

#include "model/selection.h"
#include "ui/core/tab_content.h"

namespace qb {

/// A page's wish to have an item selected in the navigator.
struct GotoRequest {
    /// Where an entry of the activity feed is to be shown.
    enum class View { FILE, CALENDAR, GANTT };

    Ref<Place> item;
    View view = View::FILE;
};

/// Base of the calendar, gantt and activity pages, which stay in their tab while the selected place changes.
class PlacePage : public TabContent {
public:
    enum class CalendarKind { CALENDAR_CALENDAR, CALENDAR_GANTT };

    static constexpr EventName<GotoRequest> GOTO_ACCOUNT{"goto_account"};
    static constexpr EventName<GotoRequest> GOTO_COMPANY{"goto_company"};
    static constexpr EventName<GotoRequest> GOTO_PROJECT{"goto_project"};
    static constexpr EventName<GotoRequest> GOTO_TASK{"goto_task"};
    /// Asks for the gantt in place of the calendar view, or the other way round.
    static constexpr EventName<CalendarKind> CHANGE_MODULE{"change_module"};

    /// Builds a calendar page's content, each time the page goes into its tab: also after it was closed.
    virtual void create() {}
    /// Called when the page goes into its tab. From then on the page follows the navigator's events by itself.
    virtual void changeLocation(const Selection& selection) = 0;
};

} // namespace qb
