#pragma once

#include "base/clock.h"
#include "base/event_dispatcher.h"
#include "base/value.h"
#include "model/events/service_status_event.h"

namespace qb {

class NetConnection;
struct RtmpStatus;

/// The one persistent RTMP connection of a workplace. It announces each push and each relayed message under its
/// `ServiceStatusEvent` name, and reconnects by itself after a drop. For sending, `Channel` is the short way.
class RTMPService : public EventDispatcher {
public:
    using Handler = Callback<const Value&>;

    /// A link that had dropped is up again: the moment to send what was held back.
    static constexpr EventName<> LINK_RESTORED{"linkRestored"};
    /// A link that had been up has dropped. The streams on it have ended; the channel connects again by itself.
    static constexpr EventName<> LINK_LOST{"linkLost"};

    void init(const std::string& host, Id userId, const std::string& stratusId);
    void close();

    /// Empty after `close`.
    const Ref<NetConnection>& connection() const { return _connection; }
    /// Whether the channel has been up and has not been closed; also while it reconnects.
    bool connected() const { return _connected; }
    /// Whether what is sent now will reach the server.
    bool linkUp() const;

    /// Invokes an operation of the server. Unless `connected()`, it is dropped without a callback.
    void call(const std::string& method, Handler onComplete, Handler onError, const std::vector<Value>& arguments);

    /// The `users` of a "usersOnline" push that came before the connection's success; else undefined.
    Value usersOnlineFirstRun;

private:
    void connect();
    void onStatus(const RtmpStatus& status);
    void onNotification(const Value& push);
    void onRelay(const Value& message);

    bool _initialized = false;
    bool _connected = false;
    std::string _url;
    Id _userId = 0;
    std::string _stratusId;
    Ref<NetConnection> _connection;
    DelayedCall _reconnect;
};

} // namespace qb
