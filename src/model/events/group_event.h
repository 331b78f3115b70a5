#pragma once

#include "base/event.h"
#include "model/fwd.h"

namespace qb {

struct CreatedGroup {
    Ref<AbstractGroup> group;
    /// False when another member created it, so that the contact list keeps its selection.
    bool selected = true;
};

/// The events of chat groups. All travel on the bus.
struct GroupEvent {
    static constexpr EventName<CreatedGroup> GROUP_CREATED{"groupCreated"};
    static constexpr EventName<std::vector<Id>> GROUPS_DELETED{"groupDeleted"};
    static constexpr EventName<Ref<AbstractGroup>> GROUP_CHANGED{"groupChanged"};
    static constexpr EventName<Ref<AbstractGroup>> ADD_USERS_TO_GROUP{"addUsersToGroup"};
    static constexpr EventName<Ref<AbstractGroup>> REMOVE_USERS_FROM_GROUP{"removeUsersFromGroup"};
};

} // namespace qb
