#pragma once

#include "base/event.h"
#include "model/places/level_names.h"
#include "model/selection.h"

namespace qb {

/// The navigator's events. All travel on the bus, with what is selected.
struct DataMenuEvent {
    /// Another place was selected on that level.
    static constexpr EventName<Selection> CHANGE_SELECTED_ACCOUNT{"changeSelectedAccount"};
    static constexpr EventName<Selection> CHANGE_SELECTED_COMPANY{"changeSelectedCompany"};
    static constexpr EventName<Selection> CHANGE_SELECTED_PROJECT{"changeSelectedProject"};
    static constexpr EventName<Selection> CHANGE_SELECTED_TASK{"changeSelectedTask"};

    /// The place on that level changed: its members, for instance.
    static constexpr EventName<Selection> CHANGE_ACCOUNT{"changeAccount"};
    static constexpr EventName<Selection> CHANGE_COMPANY{"changeCompany"};
    static constexpr EventName<Selection> CHANGE_PROJECT{"changeProject"};
    static constexpr EventName<Selection> CHANGE_TASK{"changeTask"};
    static constexpr EventName<Selection> CHANGE_COMPANY_LEVELS{"changeCompanyLevels"};
    static constexpr EventName<Selection> COMMENT_ADDED{"commentAdded"};

    /// The user renamed a level of the selected workspace.
    static constexpr EventName<Levels> CHANGE_TAB_NAME{"changeTabName"};
};

} // namespace qb
