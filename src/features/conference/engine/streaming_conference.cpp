/*
 * Runs the life of a conference in which each side publishes one stream and plays those of the
 * others. start() publishes, lets the variant connect and then listens to the bus; stop() takes
 * this down again, and the own stream serves as the mark that there is something to take down.
 * Members become active through join() and go through leave(). What the variant receives is
 * checked against its sender before an event is raised, and what is sent goes out through the
 * variant's tell methods.
 */
#include "features/conference/engine/streaming_conference.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "base/text.h"
#include "connections/channel.h"
#include "features/conference/audio_video_settings.h"
#include "model/events/event_type.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

namespace {

void clearFlags(User& member) {
    member.sync = member.conferens = false;
    member.setIsConferenceLeader(false);
    member.setCall(false);
}

// A record counts only if its sender may speak for it: activity needs the leader, and an
// announcement must name the sender himself. A vote from user 7 passes with "from" 7 and no
// "userId", or with both 7; with "userId" 9 it is dropped.
bool mayComeFrom(const User& sender, const LeaderTopic& topic, const Value& record) {
    switch (topic.kind) {
    case LeaderTopic::Kind::ACTIVITY:
        return sender.isConferenceLeader();
    case LeaderTopic::Kind::ANNOUNCEMENT:
        return record["itemID"].toId() == sender.id;
    case LeaderTopic::Kind::VOTING:
        return record["from"].toId() == sender.id && (!record.has("userId") || record["userId"].toId() == sender.id);
    }
    return false;
}

} // namespace

void StreamingConference::setMode(const std::string& mode) {
    // A sync keeps its starting mode throughout. A mode of the wrong length, or the present one,
    // changes nothing and raises no event.
    if (_sync || mode.size() != ConferenceMode::LENGTH || mode == _mode)
        return;
    _mode = mode;
    for (const auto& stream : _incomingStreams)
        applyReception(*stream);
    // Without an own stream there is no one to tell. The mode is kept and reported locally, but
    // the next start() replaces it with the starting mode.
    if (_outgoingStream) {
        attachDevices();
        tellMode(_mode);
    }
    dispatchEvent(ConferenceEvent::MODE_CHANGE);
}

void StreamingConference::start(bool isCaller, bool sync) {
    // Starting a running conference restarts it. As this comes before the check, a start that
    // cannot go ahead still leaves the old run stopped.
    stop();
    if (!canStart())
        return;
    AudioVideoSettings::setCamera();
    AudioVideoSettings::setMic();
    // Set before the mode, because startingMode() reads it.
    _sync = sync;
    _mode = startingMode();

    _outgoingStream = createOutgoingStream();
    ignoreTransmitNotices(_outgoingStream->client(), this);
    _outgoingStream->publish(streamName(UserInfo::userId()));
    attachDevices();
    connect(isCaller);
    // The device listeners dereference the own stream, so they are added only once it exists.
    listenToBus();
    AbstractConference::start(isCaller, sync);
}

void StreamingConference::stop() {
    // Taking the stream out first makes a nested stop() return at once, for example when a
    // listener stops the conference while it is closing. It also makes stop() harmless before a
    // start.
    const auto outgoing = std::exchange(_outgoingStream, nullptr);
    if (!outgoing)
        return;
    // The list is emptied before the loop, so a status handler that runs during close() finds no
    // stream to remove from under it.
    for (const auto& stream : std::exchange(_incomingStreams, {}))
        stream->close();
    outgoing->close();
    disconnect();
    Messenger::removeEventListeners(this);
    AudioVideoSettings::clearCamera();
    AudioVideoSettings::clearMic();

    _activeMembers.clear();
    // Works on a copy, so the loop stays valid if a change of flags leads to a change of the
    // member list.
    for (const auto& member : Users(_members))
        clearFlags(*member);
    AbstractConference::stop();
}

void StreamingConference::sendMessage(const Ref<Message>& message) {
    if (!running())
        return;
    AbstractConference::sendMessage(message);
    tellMessage(*message);
}

void StreamingConference::sendCustomEvent(const std::string& type, const Value& data) {
    if (running())
        tellCustomEvent(Value::record({{"type", type}, {"from", UserInfo::userId()}, {"data", data}}));
}

void StreamingConference::removeUser(const Ref<User>& user) {
    // The argument may refer to an entry of the very list from which it is removed below, so a
    // reference of its own keeps the user alive for the event.
    const Ref<User> rejecter = user;
    if (!contains(_members, rejecter))
        return;
    // A caller may give up at the very moment that he is answered.
    leave(rejecter);
    closeStreamOf(rejecter);
    // leave() takes only an active member off this list; this line covers one who never joined.
    removeFirst(_members, rejecter);
    dispatchEvent(ConferenceEvent::USER_REJECT, rejecter);
}

void StreamingConference::rejectCall() {
    Channel::notifyOthers(RTMPNotifierType::USER_REJECT_CONFERENCE, memberIds(),
                          Value::record({{"rejected", UserInfo::userId()}}));
}

std::string StreamingConference::startingMode() const {
    return _sync ? ConferenceMode::NONE : ConferenceMode::IN_ALL_OUT_AUDIO;
}

void StreamingConference::receiveMode(const Ref<User>& sender, const std::string& mode) {
    // A mode from a member whose stream is not being played has nothing to apply to and is
    // dropped.
    if (const auto stream = streamOf(sender))
        dispatchEvent(ConferenceEvent::REMOTE_MODE_CHANGE, {stream, mode});
}

void StreamingConference::receiveMessage(const Ref<User>& sender, Id creatorId, const std::string& text) {
    if (creatorId != sender->id)
        return;
    // The message is stamped with the time of its arrival here, as the sender's time is not passed
    // in.
    const auto message = make<Message>(sender, text, Date::now());
    history().push_back(message);
    setHasUnreadMessages(true);
    dispatchEvent(ConferenceEvent::INCOMING_MESSAGE, message);
}

void StreamingConference::receiveCustomEvent(const Ref<User>& sender, const Value& event) {
    if (event["from"].toId() == sender->id)
        dispatchEvent(ConferenceEvent::CUSTOM_EVENT, event);
}

void StreamingConference::receiveLeaderRecord(const Ref<User>& sender, const LeaderTopic& topic, const Value& record) {
    // The conference's id is added so that listeners on the shared bus can tell which conference
    // the record belongs to.
    if (mayComeFrom(*sender, topic, record))
        Messenger::dispatchEvent(topic.incoming, Value::record({{"id", id()}, {"data", record}}));
}

void StreamingConference::playMember(const Ref<UserStream>& stream) {
    // The handler holds the member, not the stream, which would otherwise own a reference to
    // itself. If both statuses arrive for one leaver, the second leave() finds him no longer
    // active and raises nothing.
    stream->on(MediaStream::NET_STATUS, this, [this, member = stream->user()](const RtmpStatus& status) {
        // The service may withdraw a leaver's stream just before he ends it.
        if (status.code == RtmpStatus::PLAY_UNPUBLISH_NOTIFY || status.code == RtmpStatus::PLAY_FAILED)
            onUnpublish(member);
    });
    // Reception is set and the stream is listed before play begins, so it starts in the current
    // mode and streamOf() can already find it when the first status arrives.
    applyReception(*stream);
    _incomingStreams.push_back(stream);
    stream->play(streamName(stream->user()->id));
}

void StreamingConference::join(const Ref<User>& member) {
    // A repeated notice stops here, so USER_JOIN is raised once for each time a member becomes
    // active.
    if (!addOnce(_activeMembers, member))
        return;
    removeFirst(_offlineMembers, member);
    member->sync = _sync;
    member->conferens = !_sync;
    member->setCall(true);
    dispatchEvent(ConferenceEvent::USER_JOIN, member);
}

void StreamingConference::leave(const Ref<User>& member) {
    const Ref<User> leaver = member;
    closeStreamOf(leaver);
    // The stream is closed in either case, but someone who had not joined stays on the member list
    // and can still come in.
    if (!removeFirst(_activeMembers, leaver))
        return;
    removeFirst(_members, leaver);
    leaver->conferens = false;
    leaver->setCall(false);
    // Listeners learn from his flag whether the conference has lost its leader.
    dispatchEvent(ConferenceEvent::USER_LEAVE, leaver);
    clearFlags(*leaver);
}

// The publisher and those who play him must arrive at the same name: user 42 in conference 742
// gives "outgoing42_742" on both sides.
std::string StreamingConference::streamName(Id userId) const {
    return concat("outgoing", userId, "_", id());
}

void StreamingConference::listenToBus() {
    Messenger::addEventListener(EventType::CHANGE_CAMERA, this, &StreamingConference::attachDevices);
    Messenger::addEventListener(EventType::CHANGE_MIC, this, &StreamingConference::attachDevices);
    for (const LeaderTopic& topic : LEADER_TOPICS) {
        const auto send = [this, &topic](const Value& record) {
            // Activity goes out only while the local user leads, since mayComeFrom() on the other
            // side would drop it otherwise. Announcements and votes are sent regardless.
            if (topic.kind != LeaderTopic::Kind::ACTIVITY || UserInfo::user()->isConferenceLeader())
                tellLeaderRecord(topic, record);
        };
        // Other listeners answer an announcement with activity, which the members take only from a known leader.
        Messenger::addEventListener(topic.outgoing, this, send, ListenOptions{.priority = 1});
    }
}

// Runs at the start, on a change of mode and when a device changes. A null takes the place of a
// device that the mode does not send.
void StreamingConference::attachDevices() {
    _outgoingStream->attachCamera(ConferenceMode::isSendVideo(_mode) ? AudioVideoSettings::camera() : nullptr);
    _outgoingStream->attachAudio(ConferenceMode::isSendAudio(_mode) ? AudioVideoSettings::mic() : nullptr);
}

void StreamingConference::applyReception(UserStream& stream) const {
    stream.receiveVideo(ConferenceMode::isReceiveVideo(_mode));
    stream.receiveAudio(ConferenceMode::isReceiveAudio(_mode));
}

void StreamingConference::closeStreamOf(const Ref<User>& member) {
    // Holding a reference here keeps the stream alive while it is closed and taken off the list.
    if (const auto stream = streamOf(member)) {
        stream->close();
        removeFirst(_incomingStreams, stream);
    }
}

} // namespace qb
