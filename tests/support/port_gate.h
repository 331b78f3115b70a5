// Stands between a client and one port of the service, so that a test can cut that connection alone.
#pragma once

#include "service/system/descriptor.h"

#include <atomic>
#include <thread>

namespace qb::test {

/// A client is sent through it with "--domain 127.0.0.1:<port>" or "--rtmp rtmp://127.0.0.1:<port>/qb".
class PortGate {
public:
    /// Starts open.
    explicit PortGate(int targetPort);
    /// Lets held bytes go, so that every link can end.
    ~PortGate() { release(); }
    PortGate(const PortGate&) = delete;
    PortGate& operator=(const PortGate&) = delete;

    int port() const { return _port; }
    /// Drops every connection and refuses new ones.
    void close();
    void open();
    /// Stops passing bytes on, without dropping a connection, until `release`.
    void hold() { _held = true; }
    void release() { _held = false; }

private:
    void forward(const std::stop_token& stop) const;

    int _targetPort;
    int _port = 0;
    /// Keeps the port ours while nothing listens on it.
    service::Descriptor _reservation;
    service::Descriptor _listener;
    /// Before the forwarder, whose links read it until they end.
    std::atomic<bool> _held = false;
    std::jthread _forwarder;
};

} // namespace qb::test
