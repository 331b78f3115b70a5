#pragma once

#include "ui/windows/alert.h"

namespace qb {

/// The one alert that tells of a lost connection to the service. The remote calls, the peer service and the channel
/// often notice the same loss one after another; while the first word of it is open, the others add nothing, since
/// confirming it already starts over.
class ConnectionLossAlert {
public:
    ConnectionLossAlert() = delete;

    /// Returns the alert's window; empty while an earlier one is open.
    static Ref<Window> show(const RichText& message, const Alert::Handler& onOk);
};

} // namespace qb
