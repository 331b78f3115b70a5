#pragma once

#include "model/fwd.h"

namespace qb {

/// Who leads the current conference, and whether this client is locked into following him. It holds the votes, sends
/// the leader's place to the members, and walks a member's navigator there.
class ConferenceLeaderActivityManager {
public:
    ConferenceLeaderActivityManager() = delete;

    /// When the workplace has been built, and when it is taken down.
    static void initialize();
    static void dispose();

    /// What the last `ConferenceEvent::LOCK_CONTENT` said.
    static bool isContentLocked();
    /// The signed-in user, a member, or nobody.
    static Ref<User> conferenceLeader();
    static void setConferenceLeader(const Ref<User>& leader);
    /// Whether the signed-in user leads a running conference.
    static bool isLeading();

    static void askToLead();
    /// Leaves the conference without a leader, and tells the members.
    static void retire();
};

} // namespace qb
