#pragma once

#include "base/event.h"
#include "model/fwd.h"

namespace qb {

/// Announced on the bus when a place has entered or left the store.
struct PlaceEvent {
    static constexpr EventName<Ref<Company>> ADD_COMPANY{"add_company"};
    static constexpr EventName<Ref<Project>> ADD_PROJECT{"add_project"};
    static constexpr EventName<Ref<Task>> ADD_TASK{"add_task"};
    static constexpr EventName<Ref<Task>> CHANGE_TASK{"change_task"};
    static constexpr EventName<Ref<Company>> REMOVE_COMPANY{"remove_company"};
    static constexpr EventName<Ref<Project>> REMOVE_PROJECT{"remove_project"};
    static constexpr EventName<Ref<Task>> REMOVE_TASK{"remove_task"};
};

} // namespace qb
