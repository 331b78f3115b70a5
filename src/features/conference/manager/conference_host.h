#pragma once

#include "features/conference/abstract_conference.h"

namespace qb {

class MemberInviter;

/// Holds the current conference from its first ring to its removal, and tells the rest of the client what it does.
class ConferenceHost : public Object {
public:
    const Ref<AbstractConference>& conference() const { return _conference; }
    bool isShowingOutgoingWindow() const { return _showingOutgoingWindow; }

    /// Starts a conference of our own, or rings for one that `creator` offers. Without its connection, both do nothing.
    void call(const Ref<AbstractConference>& conference, bool sync);
    void offer(const Ref<AbstractConference>& conference, bool sync, const Ref<User>& creator);
    void leave();
    void invite(Id userId);

    /// What a member can answer to an invitation. A caller who gives up rejects too.
    void onBusy(const Ref<User>& member, const std::string& name, std::uint32_t color);
    void userRejectConfHandler(const Value& request);

    /// A conference whose streams went with the channel's link ends here with a word. The others may not have seen
    /// the link go, so the service is told that we left once the link is back.
    void onLinkLost();
    void onLinkRestored();

private:
    bool adopt(const Ref<AbstractConference>& conference);
    void watch();
    void discard();
    void onStart();
    void onStop();
    void onUserJoin(const Ref<User>& user);
    void onUserLeave(const Ref<User>& user);
    void onUserOffline();
    void onOutgoingWindowClosed();

    Ref<AbstractConference> _conference;
    Ref<User> _conferenceCreator;
    Ref<MemberInviter> _inviter;
    bool _showingOutgoingWindow = false;
    /// The conferences left while the link was down.
    std::vector<Id> _leftWhileDown;
};

} // namespace qb
