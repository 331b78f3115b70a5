/*
 * Turns either variant of conference into a call between two users. The called side answers
 * through accept(), which switches the mode and tells the caller, whose onAccepted() then does the
 * same on his side. A refusal, or the end of the other side's stream, raises the matching event
 * and stops the call. What is raised depends on whether the call had been accepted and on which
 * side this is.
 */
#include "features/conference/engine/one_to_one.h"

#include "features/conference/engine/rtmfp_conference.h"
#include "features/conference/engine/rtmp_conference.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/windows/alert.h"

#include <algorithm>

namespace qb {

namespace {

/// What the called side is told when the other side's stream ends, by whether the call was taken and is a sync.
struct Ending {
    bool accepted;
    bool sync;
    const char* alert;
};

// All four combinations have a row, so the search in onUnpublish() cannot come back empty and its
// result can be dereferenced.
constexpr Ending ENDINGS[] = {
    {true, true, "{} left the sync."},
    {true, false, "{} left the call."},
    {false, true, "Missed sync from {}"},
    {false, false, "Missed call from {}"},
};

} // namespace

// Ordering the two ids first gives both sides the same result: for 42 and 7 the joined digits are
// "742", read back as 742, whichever is passed first.
Id callId(Id one, Id other) {
    Id id = 0;
    for (const char digit : concat(std::min(one, other), std::max(one, other)))
        id = id * 10 + Id(digit - '0');
    return id;
}

template <class Conference>
OneToOne<Conference>::OneToOne(const Ref<User>& user)
    : Conference({user}, callId(UserInfo::userId(), user->id)), _user(user) {
    _user->setCall(true);
    _user->setIsConferenceLeader(false);
    // The local user leads at first. On the called side accept() swaps the two flags, so after
    // acceptance both sides hold the caller as leader.
    UserInfo::user()->setIsConferenceLeader(true);
}

template <class Conference> void OneToOne<Conference>::accept() {
    if (!this->running() || this->isCaller())
        return;
    _user->setIsConferenceLeader(true);
    UserInfo::user()->setIsConferenceLeader(false);
    beginTalking();
    tellAccepted();
    this->dispatchEvent(ConferenceEvent::ACCEPT, nullptr);
}

template <class Conference> void OneToOne<Conference>::stop() {
    // Cleared first, so that a call started again has to be accepted again.
    _accepted = false;
    Conference::stop();
}

template <class Conference> std::string OneToOne<Conference>::startingMode() const {
    return ConferenceMode::NONE;
}

template <class Conference> void OneToOne<Conference>::connect(bool isCaller) {
    // stop() clears these flags on the members, so each start has to set them anew.
    _user->sync = this->sync();
    _user->setCall(true);
    Conference::connect(isCaller);
}

template <class Conference> void OneToOne<Conference>::onUnpublish(const Ref<User>& member) {
    // A listener may stop the call when it hears of the leaving.
    const bool wasAccepted = _accepted;
    Conference::onUnpublish(member);
    // For the caller, an end before acceptance counts as a refusal; after it, both sides go on to
    // the table. On the called side an unaccepted sync gives "Missed sync from {}" and
    // MISSED_CALL.
    if (!wasAccepted && this->isCaller())
        return onRefused();

    const bool sync = this->sync();
    const Ending& ending = *std::ranges::find_if(
        ENDINGS, [&](const Ending& row) { return row.accepted == wasAccepted && row.sync == sync; });
    Alert::show(rich(RichText::fromTrustedMarkup(ending.alert), _user->name()));
    this->dispatchEvent(wasAccepted ? ConferenceEvent::USER_HANGUP : ConferenceEvent::MISSED_CALL);
    stop();
}

template <class Conference> void OneToOne<Conference>::onAccepted() {
    // Otherwise a caller could open the other side's microphone by claiming to have been called.
    if (!this->isCaller())
        return;
    beginTalking();
    this->dispatchEvent(ConferenceEvent::USER_ACCEPT, _user);
}

template <class Conference> void OneToOne<Conference>::onRefused() {
    Alert::show(rich("{} busy.", _user->name()));
    this->dispatchEvent(ConferenceEvent::USER_BUSY);
    stop();
}

template <class Conference> void OneToOne<Conference>::beginTalking() {
    _accepted = true;
    // setMode() does nothing in a sync, so there the call keeps its starting mode even after
    // acceptance.
    this->setMode(ConferenceMode::IN_ALL_OUT_AUDIO);
}

template class OneToOne<RTMPConference>;
template class OneToOne<RTMFPConference>;

} // namespace qb
