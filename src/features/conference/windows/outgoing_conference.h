#pragma once

#include "features/conference/windows/ringing_window.h"

namespace qb {

/// Rings on the calling side until the first member joins.
class OutgoingConference : public RingingWindow {
public:
    OutgoingConference(const Ref<AbstractConference>& conference, bool sync);
};

} // namespace qb
