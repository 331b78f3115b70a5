#pragma once

#include "service/channel/channel_rules.h"

namespace qb::service {

class ChannelLoop;
class ChannelWorkers;
class StreamRelay;

/// The service's RTMP server: operations in both directions, the stream relay and the introduction of peers.
///
/// One loop does the I/O of every connection. Each connection's messages are handled in order on a few workers, so a
/// handler may block, though while it does it holds one of them.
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
    /// Before `listen`: how many connections one address may hold at once. Those beyond are closed at once.
    void limitConnectionsPerAddress(std::size_t connections);
    /// Before `listen`: each connection's queue leaves with a system call of its own, as where the kernel has no ring
    /// that takes the sends of many at once.
    void sendEachQueueAlone();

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

    void enrol(const ChannelClient& client);
    void withdraw(const ChannelClient& client);

    const ChannelRules _rules;
    std::map<std::string, DeferredOperation> _operations;
    std::unique_ptr<StreamRelay> _relay;
    std::size_t _connectionsPerAddress;
    bool _sendsInOneCall = true;
    std::unique_ptr<ChannelWorkers> _workers;
    std::unique_ptr<ChannelLoop> _loop;

    mutable std::mutex _mutex;
    std::vector<ChannelClient> _clients;
};

} // namespace qb::service
