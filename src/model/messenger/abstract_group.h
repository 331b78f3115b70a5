#pragma once

#include "base/event_dispatcher.h"
#include "model/fwd.h"

namespace qb {

/// A chat group.
class AbstractGroup : public EventDispatcher {
public:
    /// 0 until the service has stored the group.
    Id id = 0;
    std::string name;
    Ref<User> creator;
    /// Without the signed-in user.
    Users users;
    bool online = true;
    bool hasUnreadMessage = false;

    Users onlineUsers() const;
};

} // namespace qb
