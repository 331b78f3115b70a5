#pragma once

#include "features/conference/engine/streaming_conference.h"

namespace qb {

/// A conference whose streams run straight between the clients, with each message a call on the sender's stream.
///
/// Playing a member's control stream invites him. He has joined once he plays ours.
class RTMFPConference : public StreamingConference {
public:
    using StreamingConference::StreamingConference;

    std::string_view connectionType() const override;
    bool canStart() const override;
    void addUser(const Ref<User>& user) override;
    void expectUser(const Ref<User>& user) override;

protected:
    Ref<MediaStream> createOutgoingStream() override;
    void connect(bool isCaller) override;
    void disconnect() override;
    void tellMode(const std::string& mode) override;
    void tellMessage(const Message& message) override;
    void tellCustomEvent(const Value& event) override;
    void tellLeaderRecord(const LeaderTopic& topic, const Value& record) override;

    /// Adds the operations that `sender` may call on the stream that we play of him.
    virtual void addPeerMethods(ClientOperations& client, const Ref<User>& sender);
    virtual void onPresenceChange(const Ref<User>& member);
    void send(const std::string& method, const std::vector<Value>& arguments) const;
    static bool isReachable(const User& user);

private:
    void watch(const Ref<User>& member);
    void ring(const Ref<User>& member);
    void subscribe(const Ref<User>& member);
    bool admit(const std::string& peerID);
    void onOutgoingStatus(const RtmpStatus& status);
    Value envelope(const Value& data) const;

    UserStreams _controlStreams;
    Users _watched;
};

} // namespace qb
