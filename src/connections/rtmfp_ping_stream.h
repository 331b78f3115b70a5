#pragma once

#include "base/timer.h"
#include "connections/user_stream.h"

namespace qb {

/// Probes whether one user's client answers peer to peer. It announces `Event::COMPLETE` at the end of every try.
class RTMFPPingStream : public UserStream {
public:
    /// How long one try waits for the greeting.
    static constexpr double TTL = 3000;

    RTMFPPingStream(Ref<NetConnection> connection, const Ref<User>& user);

    /// Starts a try.
    void connect();
    /// Ends a running try, without announcing it.
    void disconnect();
    /// The stream is not used again.
    void remove();

    bool connected() const { return _timer->running(); }
    /// Whether the last try got its greeting.
    bool pinged() const { return _pinged; }
    /// The number of tries that were started.
    unsigned connectedCount() const { return _connectedCount; }

private:
    void endTry(bool pinged);

    Ref<Timer> _timer = make<Timer>(TTL, 1);
    bool _pinged = false;
    unsigned _connectedCount = 0;
};

} // namespace qb
