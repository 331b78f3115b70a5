#pragma once

#include "base/clock.h"

namespace qb {

/// Connects the peer service and then the notification channel, and tells the user when either lets him down.
class ConnectionSequence : public Object {
public:
    /// `onSettled` runs once, when the workplace can be built: with the channel, or without it.
    explicit ConnectionSequence(Callback<> onSettled) : _onSettled(std::move(onSettled)) {}

    void start();
    /// Closes both connections.
    void close();

private:
    void connectChannel();
    void settle();
    void setTimeout(const Callback<>& handler);
    void stopWaiting();

    void onPeerTimeout();
    void onPeerFailure();
    void onChannelTimeout();
    void onChannelFailure();

    Callback<> _onSettled;
    DelayedCall _timeout;
    bool _settled = false;
};

} // namespace qb
