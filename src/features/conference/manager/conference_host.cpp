/*
 * Owns the one current conference and turns its events into events of ConferenceManager and
 * Messenger. call and offer both go through adopt, which attaches the listeners; after that the
 * conference ends through leave, by its own stop, or when the link is lost. discard is the single
 * place that lets go of it. Because many calls here can end the conference on the way, methods
 * check _conference again after removing a member.
 */
#include "features/conference/manager/conference_host.h"

#include "base/messenger.h"
#include "connections/channel.h"
#include "connections/connection_type.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "features/conference/leader/place_reporter.h"
#include "features/conference/manager/member_inviter.h"
#include "features/conference/sound_manager.h"
#include "features/conference/windows/incoming_conference.h"
#include "features/conference/windows/outgoing_conference.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/windows/alert.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {

// Those found offline keep their place, but nobody waits for them.
bool nobodyToWaitFor(const AbstractConference& conference) {
    // True for an empty list as well, so a conference that has lost its last member has nobody to
    // wait for either.
    return std::ranges::all_of(conference.members(),
                               [&](const Ref<User>& member) { return conference.isOffline(member); });
}

} // namespace

// Our own conference starts at once, while one offered by somebody else only gets a window here.
// The flag is set before the window opens.
void ConferenceHost::call(const Ref<AbstractConference>& conference, bool sync) {
    if (!adopt(conference))
        return;
    const auto content = make<OutgoingConference>(conference, sync);
    content->on(Event::CLOSE, this, &ConferenceHost::onOutgoingWindowClosed);
    conference->start(true, sync);
    _showingOutgoingWindow = true;
    content->open();
}

void ConferenceHost::offer(const Ref<AbstractConference>& conference, bool sync, const Ref<User>& creator) {
    ConferenceManager::hidePrepareCallWindow();
    if (!adopt(conference))
        return;
    // Remembered so that userRejectConfHandler can tell a caller who gives up from a member who
    // declines.
    _conferenceCreator = creator;
    make<IncomingConference>(conference, sync, creator)->open();
}

// The service is told first, while the id is still at hand. A running conference is stopped, and
// its STOP event leads through onStop to discard; one that only rings has nothing to stop and is
// discarded directly.
void ConferenceHost::leave() {
    if (!_conference)
        return;
    Channel::send(RTMPServiceMethod::USER_LEFT_CONFERENCE, {concat(_conference->id())});
    if (_conference->running())
        _conference->stop();
    else
        discard();
}

void ConferenceHost::invite(Id userId) {
    if (_inviter)
        _inviter->invite(userId);
}

// Needs a current conference. A sole busy member ends the call without being removed first. In a
// larger one he is removed: if 4 is busy and 5 was found offline, it ends too, but if 5 can still
// answer, it goes on ringing.
void ConferenceHost::onBusy(const Ref<User>& member, const std::string& name, std::uint32_t color) {
    const bool onlyMember = _conference->members().size() == 1;
    if (!onlyMember)
        _conference->removeUser(member);
    // As after a rejection, those found offline are not waited for alone.
    if (onlyMember || (_conference && nobodyToWaitFor(*_conference))) {
        WindowManager::removeAllWindows();
        leave();
    }
    Alert::show(colored(name, color) + " is on a call", &SoundManager::stopAllSounds);
    // Played last, after leave, so that ending the conference does not cut it off.
    SoundManager::play(SoundAssets::USER_BUSY, true);
}

void ConferenceHost::userRejectConfHandler(const Value& request) {
    const Ref<User> rejecter = _conference ? _conference->member(request["rejected"].toId()) : nullptr;
    if (!rejecter)
        return;
    // Decided before removeUser changes the conference. For a conference of our own no creator is
    // set, so a rejection there is not taken for a missed call.
    const bool missed = rejecter == _conferenceCreator && _conference->activeMembers().empty();
    _conference->removeUser(rejecter);
    if (missed || (_conference && nobodyToWaitFor(*_conference))) {
        leave();
        SoundManager::stopAllSounds();
    }
    // A caller who gives up has not rejected anything: his callee is told of a missed call, and of nothing else.
    if (missed)
        return void(Alert::show(rich("Missed call from {}", rejecter->name())));
    ConferenceManager::dispatchEvent(ConferenceManager::USER_REJECT_CONFERENCE, request);
}

void ConferenceHost::onLinkLost() {
    if (!_conference || _conference->connectionType() != ConnectionType::RTMP)
        return;
    // members() leaves out the signed-in user, so one member means a call and two or more a
    // conference. This and the id are read before leave, which empties _conference.
    const char* what = _conference->members().size() > 1 ? "conference" : "call";
    _leftWhileDown.push_back(_conference->id());
    // While it rings, its window goes with it.
    if (_conference->activeMembers().empty())
        WindowManager::removeAllWindows();
    // Its streams have ended with the link, and it goes before they can say so member by member.
    leave();
    SoundManager::stopAllSounds();
    Alert::show(rich("The connection to the server was lost, and the {} has ended.", what));
}

void ConferenceHost::onLinkRestored() {
    // The list is emptied as it is taken, so each stored id is sent once and a later restore does
    // not repeat it.
    for (const Id id : std::exchange(_leftWhileDown, {}))
        Channel::send(RTMPServiceMethod::USER_LEFT_CONFERENCE, {concat(id)});
}

// When the conference cannot start, nothing held here is touched, and the callers open no window.
bool ConferenceHost::adopt(const Ref<AbstractConference>& conference) {
    if (!conference->canStart())
        return false;
    _conference = conference;
    _conference->setConversationId(conference->id());
    watch();
    _inviter = make<MemberInviter>(conference);
    return true;
}

// pass hands the payload on under another event name, report drops it. All listeners are
// registered for this object, which lets discard remove them with a single off.
void ConferenceHost::watch() {
    const auto pass = [this]<class Payload>(EventName<Payload> heard, EventName<Payload> told) {
        _conference->on(heard, this,
                        [told](const Payload& payload) { ConferenceManager::dispatchEvent(told, payload); });
    };
    const auto report = [this](EventName<Ref<User>> heard, EventName<> told) {
        _conference->on(heard, this, [told] { ConferenceManager::dispatchEvent(told); });
    };
    pass(ConferenceEvent::INCOMING_MESSAGE, CMEvent::NEW_MESSAGE);
    pass(ConferenceEvent::REMOTE_MODE_CHANGE, ConferenceEvent::REMOTE_MODE_CHANGE);
    report(ConferenceEvent::ACCEPT, CMEvent::ACCEPT_CALL);
    report(ConferenceEvent::USER_ACCEPT, CMEvent::REMOTE_USER_ACCEPT_CALL);
    _conference->on(ConferenceEvent::START, this, &ConferenceHost::onStart);
    _conference->on(ConferenceEvent::STOP, this, &ConferenceHost::onStop);
    _conference->on(ConferenceEvent::USER_JOIN, this, &ConferenceHost::onUserJoin);
    _conference->on(ConferenceEvent::USER_LEAVE, this, &ConferenceHost::onUserLeave);
    // After those who show the member, which may end the conference.
    _conference->on(
        ConferenceEvent::USER_OFFLINE, this, [this] { onUserOffline(); }, ListenOptions{.priority = -1});
}

// _conference is emptied first, so a second call from within finds nothing. The listeners go
// before remove, so that what it announces no longer reaches this host.
void ConferenceHost::discard() {
    const auto conference = std::exchange(_conference, nullptr);
    if (!conference)
        return;
    conference->off(this);
    conference->remove();
    _conferenceCreator = nullptr;
    _inviter = nullptr;
}

// The caller starts unlocked. The called side is locked only with two or more other members; in a
// call between two it gets no lock event.
void ConferenceHost::onStart() {
    if (_conference->isCaller() || _conference->members().size() > 1)
        Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, !_conference->isCaller());
    ConferenceManager::dispatchEvent(CMEvent::START_CONFERENCE);
}

// Listeners of STOP_CONFERENCE can still read the conference, since discard comes after them; by
// then the leader flag and the lock are already cleared.
void ConferenceHost::onStop() {
    if (const Ref<User> self = UserInfo::user())
        self->setIsConferenceLeader(false);
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, false);
    ConferenceManager::dispatchEvent(CMEvent::STOP_CONFERENCE);
    discard();
    PlaceReporter::closeRightsBaloons();
}

// For a leading client, CONFERENCE_LEADER_CHANGED reaches LeaderElection::announce, which sends
// the leader's id out again.
void ConferenceHost::onUserJoin(const Ref<User>& user) {
    // The newcomer must know the leader before the listeners below send him the leader's tab and place.
    if (ConferenceLeaderActivityManager::isLeading())
        Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_LEADER_CHANGED, UserInfo::user());
    ConferenceManager::dispatchEvent(ConferenceEvent::USER_JOIN, user);
}

// When the leader leaves, leadership and lock are given up before USER_LEAVE is told, so its
// listeners find the content unlocked.
void ConferenceHost::onUserLeave(const Ref<User>& user) {
    if (user->isConferenceLeader()) {
        ConferenceLeaderActivityManager::retire();
        Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, false);
    }
    ConferenceManager::dispatchEvent(ConferenceEvent::USER_LEAVE, user);
}

// A call that still rings for those found offline alone ends, as when the last of the others turned it down.
void ConferenceHost::onUserOffline() {
    // Once somebody has joined, a member going offline does not end the conference here.
    if (!_conference->activeMembers().empty() || !nobodyToWaitFor(*_conference))
        return;
    leave();
    SoundManager::stopAllSounds();
}

void ConferenceHost::onOutgoingWindowClosed() {
    _showingOutgoingWindow = false;
    ConferenceManager::dispatchEvent(ConferenceManager::EVENT_OUTGOING_WINDOW_CLOSED);
}

} // namespace qb
