/*
 * Sends remoting calls over HTTPS, one request for each, and brings the answer back to the
 * responder. `call` encodes the message and starts a transfer; `onResponse` decodes the body and
 * looks for the answer to that message. The responder hears results and faults sent by the
 * gateway. Other failures, from a bad address to an unreadable body, become `NET_STATUS` events of
 * the connection.
 */
#include "platform/net/remote_connection.h"

#include "base/event_loop.h"
#include "platform/net/http.h"
#include "wire/remoting.h"

#include <QUrl>

namespace qb {

static bool isSecureAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address));
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
}

RemoteConnection::RemoteConnection(std::string url) : _url(std::move(url)) {}

void RemoteConnection::call(const std::string& method, const std::vector<Value>& arguments,
                            const Responder& responder) {
    if (!isSecureAddress(_url))
        return failLater(CONNECT_FAILED, "The gateway has no HTTPS address");

    // The number is used up even if encoding fails below, so the next call does not share it.
    RemotingMessage message = RemotingMessage::call(method, ++_callCount, arguments);
    HttpRequest request{
        .method = "POST", .url = _url, .headers = {{"Content-Type", std::string(REMOTING_CONTENT_TYPE)}}};
    try {
        request.body = asText(encodeRemoting({{message}}));
    } catch (const WireError& error) {
        return failLater(CALL_FAILED, error.what());
    }

    // `close` drops the session, so a call made after it starts with a new one.
    if (!_session)
        _session = make<HttpSession>();
    // Finished transfers are cleared out at the next call; without this the list would grow with
    // each one.
    std::erase_if(_transfers, [](const Ref<HttpTransfer>& transfer) { return !transfer->running(); });
    // `responder` is a reference that may be gone when the response comes, so the callback
    // captures copies.
    const Responder retained{responder.onResult.retained(), responder.onFault.retained()};
    _transfers.push_back(_session->send(request, {this, [this, message, retained](const HttpResponse& response) {
                                                      onResponse(response, message, retained);
                                                  }}));
}

void RemoteConnection::close() {
    // The list is emptied before the first `cancel`, so a nested `close` or `call` does not
    // disturb the loop.
    for (const Ref<HttpTransfer>& transfer : std::exchange(_transfers, {}))
        transfer->cancel();
    _session = {};
}

void RemoteConnection::onResponse(const HttpResponse& response, const RemotingMessage& call,
                                  const Responder& responder) {
    if (!response.ok())
        return announceFailure(CALL_FAILED, response.error);

    RemotingPacket packet;
    try {
        packet = decodeRemoting(asBytes(response.body));
    } catch (const WireError& error) {
        return announceFailure(CALL_BAD_VERSION, error.what());
    }
    // The first answer that belongs to this call settles it; others in the packet are skipped.
    for (const RemotingMessage& answer : packet.messages) {
        if (answer.isResultOf(call))
            return responder.onResult(answer.body);
        if (answer.isFaultOf(call))
            return responder.onFault(answer.body);
    }
    announceFailure(CALL_BAD_VERSION, "The call was left unanswered");
}

void RemoteConnection::failLater(const char* code, std::string description) {
    // The `Ref` keeps the connection alive until the event is out. Posting lets `call` return
    // before a listener hears of the failure.
    EventLoop::post([self = Ref<RemoteConnection>(this), code, description = std::move(description)] {
        self->announceFailure(code, description);
    });
}

void RemoteConnection::announceFailure(const char* code, const std::string& description) {
    dispatchEvent(NET_STATUS, Value::record({{"code", code}, {"level", "error"}, {"description", description}}));
}

} // namespace qb
