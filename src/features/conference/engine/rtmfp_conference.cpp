/*
 * Carries a conference over streams played straight from each member. Outgoing messages are method
 * calls on the own published stream, and the operations registered on each played stream take them
 * in, with that stream's member bound as the sender. connect() subscribes to the reachable
 * members, and the caller also rings them. A member who connects to the own stream passes through
 * admit(), which marks him as joined. Presence is watched until disconnect(), so that going
 * offline counts as leaving.
 */
#include "features/conference/engine/rtmfp_conference.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "base/text.h"
#include "connections/channel.h"
#include "connections/connection_type.h"
#include "features/conference/engine/connections.h"
#include "model/data_base.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

namespace {
constexpr const char* ON_MESSAGE = "onMessage";
constexpr const char* ON_MODE_CHANGE = "onModeChange";
constexpr const char* ON_CUSTOM_EVENT = "onCustomEvent";
constexpr const char* ADD_NEW_USER = "addNewUserToConference";
constexpr const char* REJECT_CONFERENCE = "rejectConference";
} // namespace

std::string_view RTMFPConference::connectionType() const {
    return ConnectionType::RTMFP;
}

bool RTMFPConference::canStart() const {
    return bool(peerConnection());
}

void RTMFPConference::addUser(const Ref<User>& user) {
    if (!running() || !canStart())
        return;
    // The present members are told first, so that they can expect the newcomer when he connects to
    // their streams; admit() turns away a peer who is not on the member list.
    send(ADD_NEW_USER, {envelope(Value::record({{"newMember", user->id}}))});
    expectUser(user);
    ring(user);
    subscribe(user);
}

void RTMFPConference::expectUser(const Ref<User>& user) {
    StreamingConference::expectUser(user);
    // Before a start nobody is watched here, since connect() goes through the whole member list
    // itself.
    if (running() && contains(_members, user))
        watch(user);
}

Ref<MediaStream> RTMFPConference::createOutgoingStream() {
    const auto stream = make<MediaStream>(peerConnection(), NetStream::DIRECT_CONNECTIONS);
    // Both handlers are set before start() publishes the stream, so the first peer to connect
    // already goes through admit().
    stream->netStream()->onPeerConnect(this, &RTMFPConference::admit);
    stream->on(MediaStream::NET_STATUS, this, &RTMFPConference::onOutgoingStatus);
    return stream;
}

void RTMFPConference::connect(bool isCaller) {
    for (const auto& member : _members) {
        // Watching comes before the reachability test, so that members who are unreachable now are
        // followed too.
        watch(member);
        if (!isReachable(*member))
            continue;
        if (isCaller)
            ring(member);
        subscribe(member);
    }
}

void RTMFPConference::disconnect() {
    // Each list is emptied before its loop, so code set off by close() or by removing handlers
    // does not meet a list that is being walked.
    for (const auto& stream : std::exchange(_controlStreams, {}))
        stream->close();
    for (const auto& user : std::exchange(_watched, {}))
        user->removeHandlers(this);
    Channel::send(RTMPServiceMethod::USER_LEFT_CONFERENCE, {concat(id())});
}

void RTMFPConference::tellMode(const std::string& mode) {
    send(ON_MODE_CHANGE, {UserInfo::userId(), mode});
}

void RTMFPConference::tellMessage(const Message& message) {
    send(ON_MESSAGE, {message.creator->id, message.text});
}

void RTMFPConference::tellCustomEvent(const Value& event) {
    send(ON_CUSTOM_EVENT, {event});
}

void RTMFPConference::tellLeaderRecord(const LeaderTopic& topic, const Value& record) {
    send(topic.peerMethod, {envelope(Value::record({{"data", record}}))});
}

void RTMFPConference::addPeerMethods(ClientOperations& client, const Ref<User>& sender) {
    // The sender comes from the stream on which the call arrived. The creator's id is only a
    // claim, which receiveMessage() compares with him.
    client.add(ON_MESSAGE, this, [this, sender](const Value& creatorId, const Value& text) {
        receiveMessage(sender, creatorId.toId(), text.text());
    });
    // The id in the first argument is ignored, because the stream already tells who the sender is.
    client.add(ON_MODE_CHANGE, this,
               [this, sender](const Value&, const Value& mode) { receiveMode(sender, mode.text()); });
    client.add(ON_CUSTOM_EVENT, this, [this, sender](const Value& event) { receiveCustomEvent(sender, event); });
    for (const LeaderTopic& topic : LEADER_TOPICS)
        client.add(topic.peerMethod, this, [this, sender, &topic](const Value& message) {
            // The record lies two levels deep: tellLeaderRecord() puts it under "data", and
            // envelope() puts that under another "data" beside "type" and "from".
            receiveLeaderRecord(sender, topic, message["data"]["data"]);
        });
    // A call is fixed to its two users, so the operations that change the member list are left
    // out.
    if (type() == ConferenceType::CALL)
        return;

    client.add(ADD_NEW_USER, this,
               [this](const Value& message) { expectUser(DataBase::getUser(message["data"]["newMember"].toId())); });
    // Only a member who has not joined is dropped this way. One who is active stays until leave()
    // handles him, with its event and the clearing of his flags.
    client.add(REJECT_CONFERENCE, this, [this](const Value& message) {
        if (const auto rejecter = member(message["data"]["member"].toId()); !contains(_activeMembers, rejecter))
            removeFirst(_members, rejecter);
    });
}

void RTMFPConference::onPresenceChange(const Ref<User>& member) {
    if (!member->online())
        leave(member);
}

// Dereferences the own stream, so it may be called only after start() has created it and before
// stop() lets it go.
void RTMFPConference::send(const std::string& method, const std::vector<Value>& arguments) const {
    outgoingStream()->netStream()->send(method, arguments);
}

// Being online is not enough: the peer id is what his streams are played from and what admit()
// compares.
bool RTMFPConference::isReachable(const User& user) {
    return user.online() && !user.stratusId.empty();
}

void RTMFPConference::watch(const Ref<User>& member) {
    // This list, not the member list, tells disconnect() whose handlers to remove, so a member who
    // has left in the meantime is covered too.
    addOnce(_watched, member);
    member->addHandler(this, &RTMFPConference::onPresenceChange, "online");
}

void RTMFPConference::ring(const Ref<User>& member) {
    const auto control = _controlStreams.emplace_back(make<UserStream>(peerConnection(), member, member->stratusId));
    // The handler holds a plain pointer, because a counted reference to the stream inside its own
    // handler would keep it alive for good.
    control->on(MediaStream::NET_STATUS, this, [this, stream = control.get()](const RtmpStatus& status) {
        if (status.code == RtmpStatus::PLAY_FAILED)
            dispatchEvent(ConferenceEvent::CONTROL_STREAM_FAILED, stream);
    });
    control->play(concat("control", member->id));
}

void RTMFPConference::subscribe(const Ref<User>& member) {
    // connect() and admit() can both get here for one member; the second call finds his stream and
    // does nothing.
    if (streamOf(member))
        return;
    const auto stream = make<UserStream>(peerConnection(), member, member->stratusId);
    // The operations are in place before play starts, so that his first calls find their handlers.
    addPeerMethods(stream->client(), member);
    playMember(stream);
}

bool RTMFPConference::admit(const std::string& peerID) {
    const auto member = findFirst(_members, [&](const auto& user) { return user->stratusId == peerID; });
    if (!member)
        return false;
    // The service sees nothing else of this conference, yet decides who may share a screen or a board in it.
    Channel::send(RTMPServiceMethod::USER_ADD_TO_CONF, {member->id});
    // This also reaches a member who was unreachable when connect() ran, and whose stream is
    // therefore not played yet.
    subscribe(member);
    join(member);
    return true;
}

// A newcomer hears nothing that was sent while he was being admitted, so a leader introduces himself again.
void RTMFPConference::onOutgoingStatus(const RtmpStatus& status) {
    const Ref<User> self = UserInfo::user();
    if (status.code == RtmpStatus::PLAY_START && type() == ConferenceType::CONFERENCE && self->isConferenceLeader())
        Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_LEADER_CHANGED, self);
}

Value RTMFPConference::envelope(const Value& data) const {
    return Value::record({{"type", type()}, {"from", UserInfo::userId()}, {"data", data}});
}

} // namespace qb
