#pragma once

#include "features/conference/engine/streaming_conference.h"

namespace qb {

struct RTMPRelayMessage;

/// A conference whose streams and messages go through the service.
///
/// Whoever starts publishing says so; each running member plays his stream and tells him, and he does the same in turn.
/// A member has joined once he has said that he plays ours.
class RTMPConference : public StreamingConference {
public:
    using StreamingConference::StreamingConference;

    std::string_view connectionType() const override;
    bool canStart() const override;
    void addUser(const Ref<User>& user) override;

protected:
    Ref<MediaStream> createOutgoingStream() override;
    void connect(bool isCaller) override;
    void disconnect() override;
    void tellMode(const std::string& mode) override;
    void tellMessage(const Message& message) override;
    void tellCustomEvent(const Value& event) override;
    void tellLeaderRecord(const LeaderTopic& topic, const Value& record) override;

    /// Gets only what a member has sent for this conference.
    virtual void receive(const Ref<User>& sender, const RTMPRelayMessage& message);
    /// Sends the fields, with the conference's id, to all members.
    void relay(const char* type, Value fields = {}) const;

private:
    void invite() const;
    void onRelay(const RTMPRelayMessage& message);
    void subscribe(const Ref<User>& member);
};

} // namespace qb
