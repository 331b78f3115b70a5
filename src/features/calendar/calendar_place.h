#pragma once

#include "model/data_type.h"
#include "model/events/data_menu_event.h"

#include <array>

namespace qb {

/// A place word and id as the calendar pages keep them: what a page shows, what a record stands for or hangs under.
struct CalendarPlace {
    /// The navigator's announcements that move a page to another place.
    static constexpr std::array<EventName<Selection>, 4> NAVIGATOR_EVENTS{
        DataMenuEvent::CHANGE_SELECTED_ACCOUNT, DataMenuEvent::CHANGE_SELECTED_COMPANY,
        DataMenuEvent::CHANGE_SELECTED_PROJECT, DataMenuEvent::CHANGE_SELECTED_TASK};

    DataType type = DataType::NONE;
    Id id = 0;

    /// The deepest level of the selection; a selected file is `DataType::FILE`, which holds no calendar.
    static CalendarPlace of(const Selection& selection);

    bool operator==(const CalendarPlace&) const = default;
    explicit operator bool() const { return type != DataType::NONE && id != 0; }
};

} // namespace qb
