#pragma once

#include "base/event_dispatcher.h"
#include "base/value.h"

namespace qb {

class HttpSession;
class HttpTransfer;
struct HttpResponse;
struct RemotingMessage;

/// Calls methods of the gateway: AMF3 in the remoting envelope, over HTTPS. The session cookie is kept in memory only.
///
/// Each call ends in exactly one of three ways, always in a later turn: its result, the gateway's fault record, or
/// `NET_STATUS` when the gateway could not be reached or made no sense. Calls never time out.
class RemoteConnection : public EventDispatcher {
public:
    /// A record with `code`, `level` ("error") and `description`.
    static constexpr EventName<Value> NET_STATUS{"netStatus"};

    static constexpr const char* CALL_FAILED = "NetConnection.Call.Failed";
    static constexpr const char* CALL_BAD_VERSION = "NetConnection.Call.BadVersion";
    /// The address is not one that a connection could be made to.
    static constexpr const char* CONNECT_FAILED = "NetConnection.Connect.Failed";

    struct Responder {
        Callback<const Value&> onResult;
        Callback<const Value&> onFault;
    };

    explicit RemoteConnection(std::string url);

    void call(const std::string& method, const std::vector<Value>& arguments, const Responder& responder);
    /// Abandons the calls in flight and forgets the cookie.
    void close();

private:
    void onResponse(const HttpResponse& response, const RemotingMessage& call, const Responder& responder);
    void failLater(const char* code, std::string description);
    void announceFailure(const char* code, const std::string& description);

    std::string _url;
    Ref<HttpSession> _session;
    std::vector<Ref<HttpTransfer>> _transfers;
    unsigned _callCount = 0;
};

} // namespace qb
