#pragma once

#include "service/channel/channel_rules.h"

#include <list>
#include <thread>

namespace qb::service {

class StreamRelay;

/// The service's RTMP server: operations in both directions, the stream relay and the introduction of peers.
///
/// Each connection has a thread of its own, on which its messages are handled in order, so a handler may block.
/// Add the operations, then `listen`; from then on everything here is safe on any thread.
class ChannelServer {
public:
    /// `arguments` is a list. An exception reaches the caller as an error, and leaves its connection open.
    using Operation = std::function<Value(const ChannelClient& caller, const Value& arguments)>;
    /// Gives a call its result, from any thread.
    using Answer = std::function<void(const Value& result)>;
    using DeferredOperation = std::function<void(const ChannelClient& caller, const Value& arguments, Answer answer)>;

    explicit ChannelServer(ChannelRules rules);
    ~ChannelServer();

    void addOperation(const std::string& name, Operation operation);
    /// For an operation that has to ask other clients first.
    void addDeferredOperation(const std::string& name, DeferredOperation operation);

    /// Returns the port, which is a free one for 0. Throws `std::runtime_error` with a line to show, as for a taken
    /// port.
    int listen(const std::string& host, int port);
    /// Ends every connection and waits for its handlers, so none of them may call this.
    void stop();

    /// The authenticated clients of all applications, oldest first.
    std::vector<ChannelClient> clients() const;
    /// Those that get pushes: all of them, or one user's.
    std::vector<ChannelClient> channels() const;
    std::vector<ChannelClient> channelsOf(Id userId) const;

    /// Asks `mayPlay` again, on this thread, for every player. Those refused now hear "NetStream.Play.Failed".
    void recheckPlayers();

private:
    friend class ChannelSession;
    struct Worker;

    void acceptConnections();
    void enrol(const ChannelClient& client);
    void withdraw(const ChannelClient& client);

    const ChannelRules _rules;
    std::map<std::string, DeferredOperation> _operations;
    std::unique_ptr<StreamRelay> _relay;
    int _listener = -1;
    std::thread _acceptor;
    /// Touched by the accepting thread alone, while that runs.
    std::list<Worker> _workers;

    mutable std::mutex _mutex;
    std::vector<ChannelClient> _clients;
};

} // namespace qb::service
