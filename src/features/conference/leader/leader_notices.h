#pragma once

#include "base/object.h"

namespace qb {

/// Shows the balloons that name the leader to the other members, and keeps the module tabs informed of the conference.
class LeaderNotices : public Object {
public:
    LeaderNotices();
};

} // namespace qb
