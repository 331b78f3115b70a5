#pragma once

#include "widgets/calendar/agenda/agenda_entry.h"
#include "widgets/calendar/basic_calendar.h"

namespace qb {

class AgendaCell;
class ItemsContainer;

/// The items as a list in three groups: the shown day, the day after it, and all that comes later.
class AgendaCalendar : public BasicCalendar {
public:
    explicit AgendaCalendar(const CalendarSetup& setup) : BasicCalendar(setup) {}

    void draw() override;

protected:
    void build() override;
    void recreateTasks() override;

private:
    /// Returns nothing for a group without entries, which is left out.
    Ref<AgendaCell> addGroup(const std::string& name, std::vector<AgendaEntry> entries);
    /// A group that stays open or closed as the user last left it, in whatever agenda.
    void addRememberedGroup(const std::string& name, std::vector<AgendaEntry> entries);
    void coverGroups();

    Ref<ItemsContainer> _groups;
};

} // namespace qb
