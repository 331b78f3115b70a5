/*
 * Turns leadership events into balloons and links the module tabs to the conference. The leader is
 * looked up when an event arrives, so whoever dispatches it must still have him set.
 */
#include "features/conference/leader/leader_notices.h"

#include "base/messenger.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "features/conference/conference_message_baloon.h"
#include "ui/controls/tabs/tab_leadership.h"

namespace qb {

namespace {

// No balloon appears unless isConferensMamber accepts the leader.
void showLeader(bool retired) {
    const Ref<User> leader = ConferenceLeaderActivityManager::conferenceLeader();
    if (ConferenceManager::isConferensMamber(leader))
        make<ConferenceMessageBaloon>(leader, retired);
}

} // namespace

LeaderNotices::LeaderNotices() {
    Messenger::addEventListener(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW, this, [] { showLeader(false); });
    Messenger::addEventListener(ConferenceEvent::CONFERENCE_MESSAGE_LEADER_RETIRED, this, [] { showLeader(true); });

    // The tabs reach the conference only through these hooks and the MEMBER_JOINED event. Both are
    // static functions, so the hooks do not depend on this object.
    TabLeadership::conferenceHasMembers = &ConferenceManager::hasActiveMembers;
    TabLeadership::askToLead = &ConferenceLeaderActivityManager::askToLead;
    ConferenceManager::addEventListener(ConferenceEvent::USER_JOIN, this,
                                        [] { Messenger::dispatchEvent(TabLeadership::MEMBER_JOINED); });
}

} // namespace qb
