#pragma once

#include "base/event_dispatcher.h"
#include "connections/amf_request.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"

#include <deque>

namespace qb {

class RemoteConnection;

/// The remote-call client: a first-in first-out queue with one call in flight.
///
///     amfService().addRequest(AMFServiceMethod::RECOVER_PASSWORD, {this, &Form::onAnswer}, {}, email);
///     amfService().newRequest({.method = ..., .params = {id}, .onRequestComplete = ..., .nonBlocking = true});
///
/// It announces `ServiceStatusEvent::CONNECT_SUCCESS` and `CONNECT_FAILED`.
class AMFService : public EventDispatcher {
public:
    void init(const std::string& host);
    void close();

    template <class... Args>
    void addRequest(std::string method, AMFRequest::CompleteHandler onComplete, AMFRequest::ErrorHandler onError,
                    const Args&... args) {
        addRequestWithCompleteParams(std::move(method), std::move(onComplete), std::move(onError), {}, args...);
    }
    template <class... Args>
    void addRequestWithCompleteParams(std::string method, AMFRequest::CompleteHandler onComplete,
                                      AMFRequest::ErrorHandler onError, Value completeParams, const Args&... args) {
        newRequest({std::move(method),
                    {Value(args)...},
                    std::move(onComplete),
                    std::move(onError),
                    std::move(completeParams)});
    }
    /// A request that is made before `init` is dropped.
    void newRequest(AMFRequest request);

    /// Drops the calls that wait, and lets the one in flight end unheard.
    void removeAllRequests();
    bool idle() const { return _requests.empty(); }

private:
    void doRequest();
    void onRequestComplete(const Value& answer);
    void onRequestError(const Value& failure);
    void onFault(const Value& fault);
    void onConnectionStatus(const Value& status);
    void finishRequest(const std::function<void(const AMFRequest&)>& deliver);

    bool _initialized = false;
    Ref<RemoteConnection> _connection;
    std::deque<AMFRequest> _requests;
    double _startTime = 0;
};

/// The running remote-call client.
AMFService& amfService();

} // namespace qb
