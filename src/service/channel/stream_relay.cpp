/*
 * Brings live publishers and their players together by application and stream name. Both sit in
 * maps keyed by client and stream id, under one lock; a tag goes to the live stream in its
 * publisher's entry, to which admitted players are added as subscribers. A player without a
 * publisher stays in its map and is admitted when one comes. The rules are called without the
 * lock, so `admit` looks its player up again before it acts on the answer.
 */
#include "service/channel/stream_relay.h"

namespace qb::service {

namespace {

bool sameApplication(const ChannelClient& a, const ChannelClient& b) {
    return a->login().application == b->login().application;
}

} // namespace

void StreamRelay::publish(const ChannelClient& client, std::uint32_t streamId, const std::string& name) {
    // With no rule set, nobody may publish; `admit` treats playing the same way.
    if (!_rules.mayPublish || !_rules.mayPublish(client, name))
        return client->sendStatus(streamId, RtmpStatus::PUBLISH_BAD_NAME);
    {
        const std::lock_guard lock(_mutex);
        const Port port{client, streamId};
        // Keeps a name to one publication within an application: another user's is left alone and
        // the newcomer refused, while the same user's is replaced below.
        const auto older = findPublication(client, name);
        if (older != _publications.end() && older->first.first->userId() != client->userId())
            return client->sendStatus(streamId, RtmpStatus::PUBLISH_BAD_NAME);
        // Inserting into a map leaves `older` valid. When a stream publishes its own name again,
        // `older` is this very entry and there is nothing to hand over.
        Publication& publication = _publications[port];
        publication.name = name;
        if (older != _publications.end() && older->first != port) {
            const auto& [replaced, replacedStream] = older->first;
            replaced->sendStatus(replacedStream, RtmpStatus::PUBLISH_BAD_NAME);
            older->second.stream.handOver(publication.stream);
            _publications.erase(older);
        }
    }
    announce(client, name, true);
    client->send(RtmpMessage::control(RtmpControlEvent::STREAM_BEGIN, streamId));
    client->sendStatus(streamId, RtmpStatus::PUBLISH_START);
    // Takes in the players that came before the publisher. Players handed over are checked again
    // too, but `admit` adds no subscriber that the stream already has.
    admitPlayers([&](const Port& port, const Player& player) {
        return player.name == name && sameApplication(port.first, client);
    });
}

void StreamRelay::relay(const ChannelClient& client, std::uint32_t streamId, const FlvTag& tag) {
    const std::lock_guard lock(_mutex);
    if (const auto publication = _publications.find({client, streamId}); publication != _publications.end())
        publication->second.stream.publish(tag);
}

void StreamRelay::play(const ChannelClient& client, std::uint32_t streamId, const std::string& name, TagGate gate) {
    const Port port{client, streamId};
    {
        const std::lock_guard lock(_mutex);
        // Recorded before it is admitted, since `admit` looks it up here, and a publisher that
        // starts meanwhile can find it.
        _players[port] = {name, {client.get(), streamId, gate}};
    }
    admit(port, name);
    const std::lock_guard lock(_mutex);
    // A refused player has left the map and heard PLAY_FAILED, so it gets no second status.
    if (_players.contains(port) && !findStream(client, name))
        client->sendStatus(streamId, RtmpStatus::PLAY_STREAM_NOT_FOUND);
}

void StreamRelay::switchReception(const ChannelClient& client, const RtmpCommand& command) {
    const std::lock_guard lock(_mutex);
    if (const auto player = _players.find({client, command.streamId}); player != _players.end())
        LiveStream::switchReception(player->second.subscriber, command, findStream(client, player->second.name));
}

void StreamRelay::close(const ChannelClient& client, std::uint32_t streamId) {
    std::unique_lock lock(_mutex);
    removePlayer({client, streamId});
    const auto publication = _publications.find({client, streamId});
    if (publication == _publications.end())
        return;
    // Copied, since `unpublish` erases the entry and the name is announced after that, without the
    // lock.
    const std::string name = publication->second.name;
    unpublish(publication);
    lock.unlock();
    announce(client, name, false);
    client->sendStatus(streamId, RtmpStatus::UNPUBLISH_SUCCESS);
}

void StreamRelay::recheckPlayers() {
    admitPlayers([](const Port&, const Player&) { return true; });
}

void StreamRelay::admit(const Port& port, const std::string& name) {
    const auto& [client, streamId] = port;
    const bool allowed = _rules.mayPlay && _rules.mayPlay(client, name);
    const std::lock_guard lock(_mutex);
    // The rule was asked without the lock, and the player may have moved on since.
    const auto player = _players.find(port);
    // If the stream went from playing "a" to playing "b" while the rule was asked about "a", that
    // answer no longer counts.
    if (player == _players.end() || player->second.name != name)
        return;
    if (!allowed) {
        removePlayer(port);
        return client->sendStatus(streamId, RtmpStatus::PLAY_FAILED);
    }
    if (LiveStream* stream = findStream(client, name); stream && !stream->has(player->second.subscriber))
        stream->add(player->second.subscriber);
}

void StreamRelay::admitPlayers(const std::function<bool(const Port&, const Player&)>& chosen) {
    // Copied out, since `admit` takes the lock itself and may erase from the map walked here.
    std::vector<std::pair<Port, std::string>> candidates;
    {
        const std::lock_guard lock(_mutex);
        for (const auto& [port, player] : _players)
            if (chosen(port, player))
                candidates.emplace_back(port, player.name);
    }
    for (const auto& [port, name] : candidates)
        admit(port, name);
}

void StreamRelay::announce(const ChannelClient& client, const std::string& name, bool live) const {
    if (_rules.publishChanged)
        _rules.publishChanged(client, name, live);
}

StreamRelay::Publications::iterator StreamRelay::findPublication(const ChannelClient& client, const std::string& name) {
    return std::ranges::find_if(_publications, [&](const auto& entry) {
        return entry.second.name == name && sameApplication(entry.first.first, client);
    });
}

LiveStream* StreamRelay::findStream(const ChannelClient& client, const std::string& name) {
    const auto publication = findPublication(client, name);
    return publication == _publications.end() ? nullptr : &publication->second.stream;
}

void StreamRelay::removePlayer(const Port& port) {
    const auto player = _players.find(port);
    if (player == _players.end())
        return;
    // The stream lets go of the subscriber while the entry that holds it still exists.
    if (LiveStream* stream = findStream(port.first, player->second.name))
        stream->remove(player->second.subscriber);
    _players.erase(player);
}

void StreamRelay::unpublish(Publications::iterator publication) {
    // The players stay in `_players`, so a later publication of the name admits them again.
    publication->second.stream.end();
    _publications.erase(publication);
}

} // namespace qb::service
