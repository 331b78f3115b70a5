#pragma once

#include "connections/user_stream.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/engine/leader_topic.h"

namespace qb {

/// What the relayed and the peer conference share: each member publishes one stream and plays those of the others.
/// A variant brings the connection, and carries the messages.
class StreamingConference : public AbstractConference {
public:
    using AbstractConference::AbstractConference;

    void setMode(const std::string& mode) override;
    void start(bool isCaller = true, bool sync = false) override;
    void stop() override;
    void sendMessage(const Ref<Message>& message) override;
    void sendCustomEvent(const std::string& type, const Value& data) override;
    void removeUser(const Ref<User>& user) override;
    void rejectCall() override;

protected:
    virtual std::string startingMode() const;
    virtual Ref<MediaStream> createOutgoingStream() = 0;
    /// Runs once the own stream is being published, and `disconnect` once it has been closed.
    virtual void connect(bool isCaller) = 0;
    virtual void disconnect() = 0;

    virtual void tellMode(const std::string& mode) = 0;
    virtual void tellMessage(const Message& message) = 0;
    virtual void tellCustomEvent(const Value& event) = 0;
    virtual void tellLeaderRecord(const LeaderTopic& topic, const Value& record) = 0;

    /// `sender` is the member that the transport vouches for. Whatever he says in another's name is dropped.
    void receiveMode(const Ref<User>& sender, const std::string& mode);
    void receiveMessage(const Ref<User>& sender, Id creatorId, const std::string& text);
    void receiveCustomEvent(const Ref<User>& sender, const Value& event);
    void receiveLeaderRecord(const Ref<User>& sender, const LeaderTopic& topic, const Value& record);

    void playMember(const Ref<UserStream>& stream);
    void join(const Ref<User>& member);
    void leave(const Ref<User>& member);
    virtual void onUnpublish(const Ref<User>& member) { leave(member); }

    const Ref<MediaStream>& outgoingStream() const { return _outgoingStream; }

private:
    std::string streamName(Id userId) const;
    void listenToBus();
    void attachDevices();
    void applyReception(UserStream& stream) const;
    void closeStreamOf(const Ref<User>& member);

    Ref<MediaStream> _outgoingStream;
};

} // namespace qb
