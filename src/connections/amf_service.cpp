/*
 * Sends remote calls one at a time over a single connection. newRequest appends to the queue and
 * starts the call if nothing was there before; the answer or failure comes back to finishRequest,
 * which runs the handler, takes the head off and starts the next. The head of the queue is
 * therefore the call in flight, and the busy cursor follows it. A connection status whose level is
 * not "status" ends that call as failed and offers a reload.
 */
#include "connections/amf_service.h"

#include "base/clock.h"
#include "base/event_loop.h"
#include "base/messenger.h"
#include "base/trace.h"
#include "connections/amf_service_status.h"
#include "connections/connection_loss_alert.h"
#include "connections/service_manager.h"
#include "connections/trace_mask.h"
#include "model/converter.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "platform/net/remote_connection.h"
#include "ui/windows/busy_cursor.h"

namespace qb {

namespace {

constexpr char CONNECTION_LOST[] = "Internet connection temporarily lost";

/// The connection check runs every few seconds, and would drown the trace.
bool isTraced(const AMFRequest& request) {
    return TraceOutput::enabled() && request.method != AMFServiceMethod::CHECK_CONNECTION;
}

void reload() {
    Messenger::dispatchEvent(EventType::RELOAD);
}

/// A fault that its caller does not hear of would leave the user waiting for nothing.
bool faultIsShown(const AMFRequest& request) {
    return request.showsFault || (request.onRequestComplete && !request.onRequestError);
}

} // namespace

AMFService& amfService() {
    return *ServiceManager::amfService();
}

void AMFService::init(const std::string& host) {
    // The flag is not reset by close, so a second init does nothing, and requests made after close
    // are dropped for want of a connection.
    if (std::exchange(_initialized, true))
        return;
    _connection = make<RemoteConnection>(host);
    _connection->on(RemoteConnection::NET_STATUS, this, &AMFService::onConnectionStatus);
    trace("init()");
    dispatchEvent(ServiceStatusEvent::CONNECT_SUCCESS);
}

void AMFService::close() {
    if (const auto connection = std::exchange(_connection, nullptr)) {
        connection->off(this);
        connection->close();
    }
    _requests.clear();
}

void AMFService::newRequest(AMFRequest request) {
    if (!_connection)
        return;
    request.onRequestComplete = request.onRequestComplete.retained();
    request.onRequestError = request.onRequestError.retained();
    _requests.push_back(std::move(request));
    // A size of 1 means that the queue was empty. A request made by a running handler finds the
    // finished head still in place, brings the size to 2 and waits for finishRequest to start it.
    if (_requests.size() == 1)
        doRequest();
}

void AMFService::removeAllRequests() {
    if (idle())
        return;
    // The head must stay, since its answer is still to come and finishRequest takes off whatever
    // is in front; otherwise that answer would be delivered to a later request.
    _requests.resize(1);
    _requests.front().onRequestComplete = {};
    _requests.front().onRequestError = {};
}

void AMFService::doRequest() {
    const AMFRequest& request = _requests.front();
    if (request.nonBlocking)
        BusyCursor::hide();
    else
        BusyCursor::show();
    if (isTraced(request))
        trace("doRequest() ", request.method, " ", TraceMask::arguments(request.method, request.params));
    _startTime = Clock::elapsed();
    _connection->call(request.method, request.params,
                      {{this, &AMFService::onRequestComplete}, {this, &AMFService::onFault}});
}

void AMFService::onRequestComplete(const Value& answer) {
    finishRequest([&](const AMFRequest& request) {
        if (isTraced(request))
            trace("onRequestComplete() with time: ", toFixed((Clock::elapsed() - _startTime) / MS_PER_SECOND, 3),
                  " sek ", TraceMask::answer(request.method, answer));
        if (!request.onRequestComplete)
            return;
        Converter::resetCounters();
        request.onRequestComplete(AMFResult(Converter::convert(answer)), request.onCompleteParams);
    });
}

void AMFService::onRequestError(const Value& failure) {
    trace("onRequestError() ", TraceMask::record(failure));
    finishRequest([&](const AMFRequest& request) { request.onRequestError(failure, request.onCompleteParams); });
}

void AMFService::onFault(const Value& fault) {
    // Read before onRequestError, which takes the head off and may leave another request in front.
    const bool shown = !idle() && faultIsShown(_requests.front());
    onRequestError(fault);
    if (shown)
        AMFServiceStatus::showStatus(0, fault["description"].text());
}

void AMFService::finishRequest(const std::function<void(const AMFRequest&)>& deliver) {
    // While others wait the cursor is left alone, because doRequest sets it for the next one.
    if (_requests.size() <= 1)
        BusyCursor::hide();
    if (idle())
        return;
    const bool othersWaited = _requests.size() > 1;
    // The head stays in place meanwhile, so that what the handler queues waits; in a turn of its own, a handler that
    // throws cannot stop the queue.
    EventLoop::turn([&] { deliver(AMFRequest(_requests.front())); });
    if (!idle())
        _requests.pop_front();
    // If the handler dropped the requests that waited, no doRequest follows, and the cursor left
    // alone above is hidden here.
    if (!idle())
        doRequest();
    else if (othersWaited)
        BusyCursor::hide();
}

void AMFService::onConnectionStatus(const Value& status) {
    trace("connectionEventsHandler() ", status["code"].text());
    if (status["level"] != "status") {
        // This bypasses onFault, so the loss is told by the connection alert and not by a status
        // alert too.
        onRequestError(status);
        trace("connectionEventsHandler() ", CONNECTION_LOST);
        ConnectionLossAlert::show(CONNECTION_LOST, &reload);
    }
    if (status["code"] == RemoteConnection::CONNECT_FAILED)
        dispatchEvent(ServiceStatusEvent::CONNECT_FAILED);
}

} // namespace qb
