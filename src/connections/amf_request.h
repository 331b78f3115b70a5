#pragma once

#include "base/callback.h"
#include "connections/amf_result.h"

namespace qb {

/// One remote call, waiting or in flight. It keeps the owners of its handlers alive.
struct AMFRequest {
    /// Gets the answer, whatever its status, and then `onCompleteParams` if it takes them.
    using CompleteHandler = Callback<const AMFResult&, const Value&>;
    /// Gets the gateway's fault record or the connection's status record, and likewise `onCompleteParams`.
    using ErrorHandler = Callback<const Value&, const Value&>;

    std::string method;
    std::vector<Value> params;
    CompleteHandler onRequestComplete;
    ErrorHandler onRequestError;
    Value onCompleteParams;
    /// Runs without the busy cursor.
    bool nonBlocking = false;
    /// A gateway's fault shows its message even though `onRequestError` hears of it, as it does for a caller that
    /// has no error handler. A lost connection has an alert of its own either way.
    bool showsFault = false;
};

} // namespace qb
