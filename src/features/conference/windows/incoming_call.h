#pragma once

#include "features/conference/i_call.h"
#include "features/conference/windows/ringing_window.h"

namespace qb {

/// Rings on the called side of an `ICall` until the user answers or it ends.
class IncomingCall : public RingingWindow {
public:
    IncomingCall(const Ref<ICall>& call, bool sync);
};

} // namespace qb
