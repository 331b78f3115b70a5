#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

class UserStream;
using UserStreams = std::vector<Ref<UserStream>>;

struct ConferenceType {
    ConferenceType() = delete;

    static constexpr std::string_view CONFERENCE = "conference";
    static constexpr std::string_view CALL = "call";
};

/// The local side of one call or conference. It announces the `ConferenceEvent` names on itself.
class IConference {
public:
    /// The other participants, never the signed-in user; and those of them whose media are connected.
    virtual const Users& members() const = 0;
    virtual const Users& activeMembers() const = 0;
    virtual bool isCaller() const = 0;
    /// A `ConferenceMode`. Writing it switches camera and microphone, and tells the members.
    virtual const std::string& mode() const = 0;
    virtual void setMode(const std::string& mode) = 0;
    virtual const UserStreams& incomingStreams() const = 0;
    /// The same for all members from start to end: it names the streams and goes with every relayed message.
    virtual Id id() const = 0;
    virtual bool running() const = 0;
    /// The chat, oldest first.
    virtual Messages& history() = 0;
    virtual bool hasUnreadMessages() const = 0;
    virtual void setHasUnreadMessages(bool unread) = 0;
    /// A sync conference carries neither sound nor pictures.
    virtual bool sync() const = 0;
    /// A `ConferenceType` and a `ConnectionType`.
    virtual std::string_view type() const = 0;
    virtual std::string_view connectionType() const = 0;

    virtual void start(bool isCaller = true, bool sync = false) = 0;
    virtual void stop() = 0;
    /// Stops it for good, and lets go of its members.
    virtual void remove() = 0;
    virtual void sendMessage(const Ref<Message>& message) = 0;
    virtual void sendCustomEvent(const std::string& type, const Value& data) = 0;

protected:
    ~IConference() = default;
};

} // namespace qb
