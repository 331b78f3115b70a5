#pragma once

#include "features/conference/windows/call_window.h"

namespace qb {

/// Says "Connecting..." from the user's click until there is a conference to ring for.
class StartOutgoingCall : public CallWindow {
public:
    static constexpr EventName<> CANCEL_CONNECTION{"cancelConnection", Bubbles::YES};
    /// On the bus.
    static constexpr EventName<> HIDE_PREPARE_CALL_WINDOW{"hidePrepareCallWindow"};

    /// Without a user for a conference.
    explicit StartOutgoingCall(const Ref<User>& user = {});

private:
    void cancel();
};

} // namespace qb
