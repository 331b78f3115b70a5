/*
 * Adds a user to a running conference: it rings, asks the service whether all participants can
 * connect, and adds him on success. The ring ends when he joins or rejects, the check fails or
 * takes too long, or the conference is removed.
 */
#include "features/conference/manager/member_inviter.h"

#include "connections/channel.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/sound_manager.h"
#include "model/data_base.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

namespace {
// Limits the wait for the service's reply, not for the user's answer, because add resets the
// timer.
constexpr double ANSWER_TIMEOUT = 5000;
}

MemberInviter::MemberInviter(const Ref<AbstractConference>& conference)
    : _conference(conference), _rtmpCallTimer(make<Timer>(ANSWER_TIMEOUT, 1)) {
    _rtmpCallTimer->on(TimerEvent::TIMER_COMPLETE, this, &MemberInviter::stopRinging);
    conference->on(ConferenceEvent::USER_JOIN, this, &MemberInviter::onAnswered);
    conference->on(ConferenceEvent::USER_REJECT, this, &MemberInviter::onAnswered);
    conference->on(Event::REMOVE, this, &MemberInviter::stopRinging);
}

void MemberInviter::invite(Id userId) {
    const Ref<RTMPService> channel = ServiceManager::rtmpService();
    if (!channel || !_conference->running())
        return;
    // Silences an earlier invitation, whose sound would otherwise be lost when _ring is
    // overwritten.
    stopRinging();
    _userToAdd = userId;
    _ring = SoundManager::play(SoundAssets::OUTGOING_PHONE_RING, true);
    _rtmpCallTimer->restart();

    std::vector<Id> everybody = _conference->participantIds();
    everybody.push_back(userId);
    channel->call(RTMPServiceMethod::CAN_CONNECT_RTMFP, {this, [this, userId] { add(userId); }},
                  {this, &MemberInviter::stopRinging}, {UserInfo::userId(), everybody});
}

// The conference may have stopped during the check, or the user may already have a stream; then
// only the ringing ends.
void MemberInviter::add(Id userId) {
    _rtmpCallTimer->reset();
    const Ref<User> user = DataBase::getUser(userId);
    if (user && _conference && _conference->running() && !_conference->streamOf(user))
        _conference->addUser(user);
    else
        stopRinging();
}

// Others may join or reject meanwhile without ending the ring for the user invited last.
void MemberInviter::onAnswered(const Ref<User>& user) {
    if (user->id == _userToAdd)
        stopRinging();
}

void MemberInviter::stopRinging() {
    _rtmpCallTimer->reset();
    SoundManager::stop(std::exchange(_ring, nullptr));
}

} // namespace qb
