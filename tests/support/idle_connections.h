// Many open connections to one port that ask for nothing, as a careless or hostile crowd holds them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qb::test {

class IdleConnections {
public:
    /// Each address of 127.0.0.0/8 that connections come from carries at most this many by default, so that a cap on
    /// the connections of one address does not turn the crowd away.
    static constexpr int EACH_ADDRESS = 200;

    explicit IdleConnections(int eachAddress = EACH_ADDRESS);
    ~IdleConnections();

    /// Opens that many to 127.0.0.1:port from 127.0.0.2 up, after a TLS handshake when asked, and says how many the
    /// port took: the handshakes run side by side, and one that has not ended within a few seconds counts as refused.
    /// Each sends `said` once it is open, and then nothing more.
    int open(int port, int count, bool handshake = false, const std::string& said = {});
    int count() const { return static_cast<int>(_sockets.size()); }
    /// How many of them the service has closed by now.
    int closedByPeer() const;
    /// Replaces those that the service has closed with new silent ones, as a crowd that means harm comes back.
    void replaceClosed(int port);

private:
    struct Tls;

    static bool isClosed(int socket);
    /// Sends all of it at once, or closes the connection; a short text fits in any socket's buffer.
    bool say(int socket, const std::string& text);

    /// The next address of the crowd, filled up before the one after it.
    std::string nextSource();

    std::vector<int> _sockets;
    std::unique_ptr<Tls> _tls;
    const int _eachAddress;
    int _fromAddress = 0;
};

/// A raise of this process's limit on open descriptors, up to its hard limit, for tests that open thousands.
void raiseDescriptorLimit();

} // namespace qb::test
