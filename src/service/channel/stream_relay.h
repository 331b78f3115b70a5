#pragma once

#include "service/channel/channel_rules.h"

namespace qb::service {

/// Carries live streams from their publishers to the players that the rules admit. Safe on any thread.
class StreamRelay {
public:
    explicit StreamRelay(const ChannelRules& rules) : _rules(rules) {}

    /// A user's new publication replaces their older one of that name, whose link may have died unnoticed. Its players
    /// go on with the new one, and the name is not announced as ended, since its user still publishes it.
    void publish(const ChannelClient& client, std::uint32_t streamId, const std::string& name);
    void relay(const ChannelClient& client, std::uint32_t streamId, const FlvTag& tag);
    /// A player that comes before its publisher is told so, and starts when the publisher does.
    void play(const ChannelClient& client, std::uint32_t streamId, const std::string& name, TagGate gate);
    void switchReception(const ChannelClient& client, const RtmpCommand& command);
    /// Ends what the stream publishes or plays.
    void close(const ChannelClient& client, std::uint32_t streamId);

    void recheckPlayers();

private:
    /// One stream of one client.
    using Port = std::pair<ChannelClient, std::uint32_t>;

    struct Publication {
        std::string name;
        LiveStream stream;
    };
    struct Player {
        std::string name;
        Subscriber subscriber;
    };
    using Publications = std::map<Port, Publication>;

    void admit(const Port& port, const std::string& name);
    void admitPlayers(const std::function<bool(const Port&, const Player&)>& chosen);
    void announce(const ChannelClient& client, const std::string& name, bool live) const;

    /// These need the lock.
    Publications::iterator findPublication(const ChannelClient& client, const std::string& name);
    LiveStream* findStream(const ChannelClient& client, const std::string& name);
    void removePlayer(const Port& port);
    void unpublish(Publications::iterator publication);

    const ChannelRules& _rules;
    std::mutex _mutex;
    Publications _publications;
    std::map<Port, Player> _players;
};

} // namespace qb::service
