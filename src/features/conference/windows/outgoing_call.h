#pragma once

#include "features/conference/i_call.h"
#include "features/conference/windows/ringing_window.h"

namespace qb {

/// Rings on the calling side of an `ICall` until it is accepted or ends.
class OutgoingCall : public RingingWindow {
public:
    OutgoingCall(const Ref<ICall>& call, bool sync);
};

} // namespace qb
