#pragma once

#include "widgets/calendar/agenda/agenda_entry.h"

namespace qb {

struct StyleItemVO;

/// The items of the agenda, sorted by the account's days. An item may stand in several groups, or in none.
struct AgendaGroups {
    AgendaGroups(const TaskItems& items, Date showDate, const StyleItemVO& style);

    /// What starts on the shown day, and on the day after it.
    std::vector<AgendaEntry> today;
    std::vector<AgendaEntry> tomorrow;
    /// What reaches beyond both.
    std::vector<AgendaEntry> later;
};

} // namespace qb
