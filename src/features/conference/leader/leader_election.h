#pragma once

#include "base/value.h"
#include "model/fwd.h"

#include <set>

namespace qb {

/// This client's part in choosing a leader: it asks, answers, counts, and applies what the others announce.
class LeaderElection : public Object {
public:
    LeaderElection();

    const Ref<User>& leader() const { return _leader; }
    void setLeader(const Ref<User>& leader) { _leader = leader; }
    bool isContentLocked() const { return _contentLocked; }

    void askToLead();
    void retire();

private:
    enum class Candidacy { NONE, ASKING, WON };

    void openVoting();
    void onVotingRecord(const Value& message);
    void acceptHandler(Id candidate);
    void checkVotingResult(const Value& vote);
    void onRetirement();
    void announce(const Ref<User>& leader);
    void onAnnouncement(const Value& message);
    void onConferenceStop();
    /// Sets the flags of all participants. An id that is none of theirs leaves nobody leading.
    void appoint(Id leaderId);

    Ref<User> _leader;
    bool _contentLocked = false;
    Candidacy _candidacy = Candidacy::NONE;
    std::set<Id> _awaitedVotes;
};

} // namespace qb
