// Stands between a client and one port of the service, so that a test can cut that connection alone or slow it down.
#pragma once

#include "service/system/descriptor.h"

#include <atomic>
#include <thread>

namespace qb::test {

/// A client is sent through it with "--domain 127.0.0.1:<port>" or "--rtmp rtmp://127.0.0.1:<port>/qb".
class PortGate {
public:
    /// Where clients reach the gate: a loopback address and a port, 0 for a free one.
    struct Entrance {
        const char* address = "127.0.0.1";
        int port = 0;
    };

    /// Starts open. The service is reached on 127.0.0.1.
    explicit PortGate(int targetPort);
    PortGate(int targetPort, Entrance entrance);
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
    /// Each connection passes at most this many bytes a second each way, as over a slow line; 0 for no limit.
    void throttle(int bytesPerSecond) { _bytesPerSecond = bytesPerSecond; }

private:
    void forward(const std::stop_token& stop) const;

    int _targetPort;
    const char* _address;
    int _port = 0;
    /// Keeps the port ours while nothing listens on it.
    service::Descriptor _reservation;
    service::Descriptor _listener;
    /// Before the forwarder, whose links read them until they end.
    std::atomic<bool> _held = false;
    std::atomic<int> _bytesPerSecond = 0;
    std::jthread _forwarder;
};

} // namespace qb::test
