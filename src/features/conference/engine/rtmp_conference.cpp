/*
 * Carries a conference through the service: streams are played over its connection, and messages
 * are relayed to the members under the conference's id. Once the own stream is published, a notice
 * goes out; a member who gets it plays the stream and answers that he has joined. That answer
 * makes this side play his stream in turn, if it does not yet, and count him as active. Incoming
 * notifications are filtered by onRelay() before receive() sorts them by type.
 */
#include "features/conference/engine/rtmp_conference.h"

#include "connections/amf_service.h"
#include "connections/channel.h"
#include "connections/connection_type.h"
#include "features/conference/engine/connections.h"
#include "model/data_base.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

std::string_view RTMPConference::connectionType() const {
    return ConnectionType::RTMP;
}

bool RTMPConference::canStart() const {
    return bool(channelConnection());
}

void RTMPConference::addUser(const Ref<User>& user) {
    // Comes before the relay and the invitation, because both read their receivers from the lists
    // of this conference.
    expectUser(user);
    relay(RTMPNotifierType::ADD_NEW_USER_TO_CONFERENCE,
          Value::record({{"from", UserInfo::userId()}, {"newMember", user->id}}));
    invite();
    amfService().addRequest(AMFServiceMethod::ADD_USER_TO_CONFERENCE, {}, {}, std::vector{user->id}, id());
}

Ref<MediaStream> RTMPConference::createOutgoingStream() {
    const auto stream = make<MediaStream>(channelConnection());
    // The notice waits for the service to confirm publishing, so members are not told to play a
    // stream that has not begun.
    stream->on(MediaStream::NET_STATUS, this, [this](const RtmpStatus& status) {
        if (status.code == RtmpStatus::PUBLISH_START)
            relay(RTMPNotifierType::PUBLISH_STREAM);
    });
    return stream;
}

void RTMPConference::connect(bool isCaller) {
    // Listening starts before the invitation goes out, so that a quick answer is not missed.
    Channel::on(ServiceStatusEvent::NOTIFICATION_FROM, this, &RTMPConference::onRelay);
    if (isCaller)
        invite();
}

void RTMPConference::disconnect() {
    Channel::off(this);
}

void RTMPConference::tellMode(const std::string& mode) {
    relay(RTMPNotifierType::CONFERENCE_MODE_CHANGE, Value::record({{"mode", mode}}));
}

void RTMPConference::tellMessage(const Message& message) {
    relay(RTMPNotifierType::MESSAGE, Value::record({{"creatorId", message.creator->id}, {"message", message.text}}));
}

void RTMPConference::tellCustomEvent(const Value& event) {
    relay(RTMPNotifierType::CUSTOM_EVENT, Value::record({{"data", event}}));
}

void RTMPConference::tellLeaderRecord(const LeaderTopic& topic, const Value& record) {
    relay(topic.relayType, Value::record({{"data", record}}));
}

void RTMPConference::receive(const Ref<User>& sender, const RTMPRelayMessage& message) {
    // The names bind by position and so depend on the order of the fields in RTMPRelayMessage.
    const auto& [type, from, data] = message;
    if (type == RTMPNotifierType::PUBLISH_STREAM) {
        subscribe(sender);
    } else if (type == RTMPNotifierType::JOIN_CONFERENCE) {
        // Say A published before B was running, so B never took A's notice. When B publishes, A
        // plays him and sends a join; B now plays A, sends a join back and counts A as active. A
        // already plays B, so he sends nothing more and only counts him in.
        subscribe(sender);
        join(sender);
    } else if (type == RTMPNotifierType::CONFERENCE_MODE_CHANGE) {
        receiveMode(sender, data["mode"].text());
    } else if (type == RTMPNotifierType::MESSAGE) {
        receiveMessage(sender, data["creatorId"].toId(), data["message"].text());
    } else if (type == RTMPNotifierType::CUSTOM_EVENT) {
        receiveCustomEvent(sender, data["data"]);
    } else if (type == RTMPNotifierType::ADD_NEW_USER_TO_CONFERENCE) {
        expectUser(DataBase::getUser(data["newMember"].toId()));
    }
    for (const LeaderTopic& topic : LEADER_TOPICS)
        if (type == topic.relayType)
            receiveLeaderRecord(sender, topic, data["data"]);
}

// The fields are taken by value, so adding the id leaves the caller's record alone. The receiver's
// onRelay() drops a message whose id does not match.
void RTMPConference::relay(const char* type, Value fields) const {
    Channel::notifyOthers(type, memberIds(), fields.set("id", id()));
}

void RTMPConference::invite() const {
    Channel::notifyOthers(RTMPNotifierType::START_CONFERENCE, participantIds(),
                          Value::record({{"id", id()}, {"members", participantIds()}, {"sync", sync()}}));
}

void RTMPConference::onRelay(const RTMPRelayMessage& message) {
    // For someone who is not a member this is null, and his message is dropped, so receive() can
    // rely on a sender.
    const Ref<User> sender = member(message.from);
    if (running() && sender && message.data["id"].looselyEquals(id()))
        receive(sender, message);
}

void RTMPConference::subscribe(const Ref<User>& member) {
    // This test also ends the exchange of join messages: without it, each join would be answered
    // by another.
    if (streamOf(member))
        return;
    playMember(make<UserStream>(channelConnection(), member));
    Channel::notifyOthers(RTMPNotifierType::JOIN_CONFERENCE, {member->id}, Value::record({{"id", id()}}));
}

} // namespace qb
