#pragma once

#include "base/value.h"

namespace qb::service {

class Call;
struct Item;

/// What a new workspace or project asks for when its linked calendar is made by the service: the project bar's
/// colour and its day, as a wall-clock time written with the digits of UTC. The bar covers that day in the account's
/// zone, or today there without one. A workspace calendar takes the defaults.
struct LinkedCalendarLook {
    Value color;
    Value start;
};

/// Makes the calendar record that stands for a new workspace or project, and the workspace calendar above a project
/// when there is none, and pushes them as a "calendarTask" addition, ancestors first, to everyone who may see them:
/// the creator too, for no client makes this record itself. The place's creator is the records' creator.
void makeLinkedCalendar(Call& call, const Item& place, const LinkedCalendarLook& look = {});

} // namespace qb::service
