/*
 * Runs this client's side of the vote for a conference leader. askToLead sends a request and opens
 * the count, the other clients answer with votes, and checkVotingResult turns enough votes into a
 * win that announce passes on to everybody. Requests, votes and retirements share one message and
 * are told apart by their type in onVotingRecord. The flags of the participants and _leader change
 * together in appoint, while the content lock travels over Messenger and comes back through this
 * object's own listener.
 */
#include "features/conference/leader/leader_election.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "features/conference/conference_manager.h"
#include "features/conference/leader/place_reporter.h"
#include "model/events/service_status_event.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

namespace {

// These words go over the wire in the record's type field and are compared in onVotingRecord, so
// all clients must use the same ones.
constexpr const char* REQUEST = "leaderVoting";
constexpr const char* VOTE = "votingResult";
constexpr const char* RETIREMENT = "leaderRetired";
// Passed to appoint to match no participant, which clears the leader and all flags.
constexpr Id NOBODY = 0;

void sendAboutSelf(const char* type) {
    const Id self = UserInfo::userId();
    Messenger::dispatchEvent(ServiceStatusEvent::OUTGOING_CONFERENCE_LEADER_VOTING,
                             Value::record({{"from", self}, {"userId", self}, {"type", type}}));
}

// Goes through Messenger instead of setting _contentLocked, so that this object and all other
// listeners learn of the lock in the same way.
void lockContent(bool locked) {
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, locked);
}

Users joinedMembers() {
    const auto conference = ConferenceManager::conference();
    return conference ? conference->activeMembers() : Users();
}

} // namespace

LeaderElection::LeaderElection() {
    // Whoever else hears these may ask for the leader and the lock, so they are brought up to date first.
    constexpr ListenOptions FIRST{.priority = 1};
    Messenger::addEventListener(
        ConferenceEvent::LOCK_CONTENT, this, [this](bool locked) { _contentLocked = locked; }, FIRST);
    Messenger::addEventListener(ServiceStatusEvent::INCOMING_CONFERENCE_LEADER_VOTING, this,
                                &LeaderElection::onVotingRecord, FIRST);
    Messenger::addEventListener(ServiceStatusEvent::INCOMING_CONFRENCE_LEADER_CHANGED, this,
                                &LeaderElection::onAnnouncement, FIRST);
    Messenger::addEventListener(ConferenceEvent::START_LEADER_VOTING, this, &LeaderElection::openVoting);
    Messenger::addEventListener(ConferenceEvent::CONFERENCE_LEADER_CHANGED, this, &LeaderElection::announce);
    ConferenceManager::addEventListener(CMEvent::STOP_CONFERENCE, this, &LeaderElection::onConferenceStop, FIRST);
}

// The second event reaches openVoting through Messenger, which starts the count for the request
// just sent.
void LeaderElection::askToLead() {
    sendAboutSelf(REQUEST);
    Messenger::dispatchEvent(ConferenceEvent::START_LEADER_VOTING);
}

// The candidacy is dropped first, so votes still on their way are ignored by checkVotingResult.
void LeaderElection::retire() {
    _candidacy = Candidacy::NONE;
    appoint(NOBODY);
    // A follower who asks and gives up before winning still holds the former leader's lock, yet the former leader gave
    // way when he answered, and nobody leads now.
    if (_contentLocked)
        lockContent(false);
    sendAboutSelf(RETIREMENT);
}

// Takes the joined members of this moment as the voters; somebody who joins later is not waited
// for. With nobody joined there is no candidacy at all, and no vote can win it.
void LeaderElection::openVoting() {
    _awaitedVotes.clear();
    for (const auto& member : joinedMembers())
        _awaitedVotes.insert(member->id);
    _candidacy = _awaitedVotes.empty() ? Candidacy::NONE : Candidacy::ASKING;
}

void LeaderElection::onVotingRecord(const Value& message) {
    const Value& record = message["data"];
    const std::string type = record["type"].text();
    if (type == REQUEST)
        acceptHandler(record["userId"].toId());
    else if (type == VOTE)
        checkVotingResult(record);
    else if (type == RETIREMENT)
        onRetirement();
}

// Answers a request with a vote for the candidate and follows him at once. Say 3 and 8 ask
// together: client 3 still awaits 8's vote and has the lower id, so it stays silent and keeps
// asking, while client 8 drops its own candidacy and votes for 3. Once 8 has voted, 3 no longer
// awaits him, and a later request from 8 is granted.
void LeaderElection::acceptHandler(Id candidate) {
    const Ref<User> self = UserInfo::user();
    // Of two who ask at once, the one with the higher id gives way.
    if (_candidacy == Candidacy::ASKING && _awaitedVotes.contains(candidate) && self->id < candidate)
        return;
    _candidacy = Candidacy::NONE;

    // The vote must be built before appoint below, which takes the leader flag from this user;
    // otherwise leaderAllow would not be sent.
    Value vote = Value::record({{"type", VOTE}, {"from", self->id}, {"candidateId", candidate}, {"allow", true}});
    if (self->isConferenceLeader())
        vote.set("leaderAllow", true);
    Messenger::dispatchEvent(ConferenceEvent::UPDATE_LEADER_STATUS, true);
    Messenger::dispatchEvent(ServiceStatusEvent::OUTGOING_CONFERENCE_LEADER_VOTING, vote);
    appoint(candidate);
}

// A candidate wins when no joined member is still awaited, or at once when the present leader
// allows it. Only members still joined are counted: with 4, 5 and 6 awaited, votes from 4 and 6
// suffice if 5 has left meanwhile.
void LeaderElection::checkVotingResult(const Value& vote) {
    if (_candidacy == Candidacy::NONE || vote["candidateId"].toId() != UserInfo::userId())
        return;
    if (vote["allow"].isSet())
        _awaitedVotes.erase(vote["from"].toId());
    const bool unanimous =
        std::ranges::none_of(joinedMembers(), [&](const auto& member) { return _awaitedVotes.contains(member->id); });
    if (!unanimous && !vote["leaderAllow"].isSet())
        return;

    // WON comes before the announcement, because onAnnouncement refuses to make this user leader
    // while the candidacy is NONE.
    _candidacy = Candidacy::WON;
    appoint(UserInfo::userId());
    lockContent(false);
    Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_LEADER_CHANGED, _leader);
}

void LeaderElection::onRetirement() {
    lockContent(false);
    // The balloon names the leader, so he is forgotten only afterwards.
    Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_LEADER_RETIRED, true);
    appoint(NOBODY);
}

// Sends the leader's flag as it stands, so appoint must have run before CONFERENCE_LEADER_CHANGED
// is dispatched.
void LeaderElection::announce(const Ref<User>& leader) {
    Messenger::dispatchEvent(
        ServiceStatusEvent::OUTGOING_CONFRENCE_LEADER_CHANGED,
        Value::record({{"itemID", leader->id}, {"itemType", "user"}, {"isConfLeader", leader->isConferenceLeader()}}));
}

void LeaderElection::onAnnouncement(const Value& message) {
    const Id named = message["data"]["itemID"].toId();
    const bool leads = message["data"]["isConfLeader"].isSet();
    const bool namesSelf = named == UserInfo::userId();
    // Leading can put one's screen on show, so nobody is made leader without having asked.
    if (namesSelf && _candidacy == Candidacy::NONE)
        return;

    PlaceReporter::closeRightsBaloons();
    // Word that somebody does not lead counts only for the known leader. If 5 leads, such word
    // about 7 changes neither leader nor lock, while the same about 5 clears both. A new leader
    // locks the content of everybody but himself.
    if (leads || (_leader && _leader->id == named)) {
        appoint(leads ? named : NOBODY);
        lockContent(leads && !namesSelf);
    }
    Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW);
}

// The lock needs no reset here, since ConferenceHost::onStop releases it just before it tells of
// the stop.
void LeaderElection::onConferenceStop() {
    _candidacy = Candidacy::NONE;
    _leader = nullptr;
}

// Works on all members, joined or not, and adds the signed-in user, whom members() leaves out. A
// win is given up as soon as somebody else, or nobody, is appointed.
void LeaderElection::appoint(Id leaderId) {
    const auto conference = ConferenceManager::conference();
    Users participants = conference ? conference->members() : Users();
    participants.push_back(UserInfo::user());

    _leader = findFirst(participants, [&](const auto& user) { return user->id == leaderId; });
    if (_candidacy == Candidacy::WON && leaderId != UserInfo::userId())
        _candidacy = Candidacy::NONE;
    for (const auto& user : participants)
        user->setIsConferenceLeader(user == _leader);
}

} // namespace qb
