#pragma once

#include "base/event_dispatcher.h"
#include "features/conference/conference_mode.h"
#include "features/conference/i_conference.h"
#include "model/events/conference_event.h"

namespace qb {

/// The state and the events of a conference, without a transport.
class AbstractConference : public EventDispatcher, public virtual IConference {
public:
    explicit AbstractConference(Users members, Id id = 0);

    const Users& members() const override { return _members; }
    const Users& activeMembers() const override { return _activeMembers; }
    bool isCaller() const override { return _isCaller; }
    const std::string& mode() const override { return _mode; }
    void setMode(const std::string& mode) override;
    const UserStreams& incomingStreams() const override { return _incomingStreams; }
    Id id() const override { return _id; }
    bool running() const override { return _running; }
    Messages& history() override;
    bool hasUnreadMessages() const override { return _hasUnreadMessages; }
    void setHasUnreadMessages(bool unread) override { _hasUnreadMessages = unread; }
    bool sync() const override { return _sync; }
    std::string_view type() const override { return ConferenceType::CONFERENCE; }
    std::string_view connectionType() const override { return {}; }

    /// These two are empty for a user who is no member, or whose stream is not played.
    Ref<User> member(Id userId) const;
    Ref<UserStream> streamOf(const Ref<User>& member) const;
    std::vector<Id> memberIds() const;
    /// The members' ids followed by the signed-in user's.
    std::vector<Id> participantIds() const;
    /// Whether the member was offline when the conference looked for its members, and has not joined since.
    bool isOffline(const Ref<User>& member) const;
    /// Takes the member's tile away: he keeps his place, and comes back as soon as he joins.
    void dropOffline(const Ref<User>& member);

    /// The conversation under which the service stores the chat; 0 while there is none.
    Id conversationId() const;
    /// Takes over the history of the open conversation of that id, followed by the chat so far, or opens one with the
    /// chat so far. `id` stays.
    void setConversationId(Id id);

    void start(bool isCaller = true, bool sync = false) override;
    void stop() override;
    void remove() override;
    void sendMessage(const Ref<Message>& message) override;
    void sendCustomEvent(const std::string&, const Value&) override {}

    /// Invites one more member.
    virtual void addUser(const Ref<User>&) {}
    /// Takes note of a member whom another has invited.
    virtual void expectUser(const Ref<User>& user);
    /// Takes out a member who has declined.
    virtual void removeUser(const Ref<User>&) {}
    /// Tells the members that the signed-in user declines, or gives up calling.
    virtual void rejectCall() {}
    /// Whether the connection that the conference runs over exists.
    virtual bool canStart() const { return true; }

protected:
    Users _members;
    Users _activeMembers;
    Users _offlineMembers;
    UserStreams _incomingStreams;
    std::string _mode = ConferenceMode::NONE;
    bool _sync = false;

private:
    const Id _id;
    Ref<Conversation> _conversation;
    bool _isCaller = false;
    bool _running = false;
    bool _hasUnreadMessages = false;
};

} // namespace qb
