// Ports for the programs that tests start, which no other test of this machine takes meanwhile.
#pragma once

#include <functional>
#include <optional>

namespace qb::test {

/// A port that no other test of this machine takes while the lease lasts, so that a program that is killed and
/// started again finds its port still free. The lease is a lock on a file named after the port, which the system
/// lets go when this process ends. Leased ports lie below those that the system lends to outgoing connections and to
/// listeners on any port: a port that was free a moment ago may be lent there, or even connect to itself.
class PortLease {
public:
    static constexpr int LOWEST = 20000;
    static constexpr int HIGHEST = 32000;

    static std::optional<PortLease> take(int port);
    /// One of the range at random, that `acceptable` takes, if any; throws when none is free.
    static PortLease any(const std::function<bool(int port)>& acceptable = {});

    PortLease(PortLease&& other) noexcept;
    PortLease& operator=(PortLease&& other) noexcept;
    ~PortLease();

    int port() const { return _port; }

private:
    PortLease(int port, int descriptor) : _port(port), _descriptor(descriptor) {}

    int _port;
    int _descriptor;
};

} // namespace qb::test
