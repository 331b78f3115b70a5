// Who is in a call with whom. Calls have no id of their own, since every one-to-one call goes by 0.
#pragma once

#include "base/value.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace qb::service {

/// A board that a user's present call has drawn on or shown.
struct CallBoard {
    /// Those whose board it is: the users of a call's own board, the members of a conversation's.
    std::set<Id> users;
    /// A conversation's board goes on whole into another that is made for the call and holds all its users; of a
    /// call's own board, which holds what its users drew in their calls before, only the strokes drawn since the call
    /// came to it do.
    bool whole = false;
    /// The last of its strokes when the call came to it.
    Id since = 0;
    /// The conversation whose board took its strokes over, once the call was found one, or 0.
    Id carriedInto = 0;
};
using CallBoards = std::map<std::string, CallBoard>;

/// Each user has a list of those whom he has let into his present call, and only he adds to it. Two users are together
/// while each is on the other's list, so nobody can enter a call, or draw another into one, by himself.
///
/// Used only from inside a `Call`. Nothing here outlives the process, as no call does. Its changes come from work on
/// the writer alone, one at a time; reads may ask it anything meanwhile, under a lock of its own.
class LiveCalls {
public:
    void admit(Id host, Id guest);
    void dismiss(Id host, Id guest);
    /// Empties his list, and takes him off the lists of those he was together with.
    void leave(Id user);

    bool hasAdmitted(Id host, Id guest) const;
    bool together(Id one, Id other) const;
    std::set<Id> guestsOf(Id host) const;
    std::set<Id> hostsOf(Id guest) const;
    /// Those who are together with the user: the others in his present call.
    std::set<Id> inCallWith(Id user) const;
    /// The stored conversation that the user's present call was last found to be, or 0.
    Id conversationOf(Id user) const;
    void setConversation(Id user, Id conversation);
    /// The boards that the user's present call has gone by, by name: none while he is in no call. To be changed only
    /// by work on the writer.
    CallBoards& boardsOf(Id user);

    /// Lets the capture program publish the user's screen. It is the same until it is revoked.
    std::string screenToken(Id user);
    void revokeScreenToken(Id user);
    /// 0 for an unknown token.
    Id userOfScreenToken(const std::string& token) const;

private:
    bool admitted(Id host, Id guest) const;
    std::set<Id> guests(Id host) const;
    std::set<Id> others(Id user) const;

    mutable std::mutex _lock;
    std::map<Id, std::set<Id>> _guests;
    std::map<Id, Id> _conversations;
    std::map<Id, CallBoards> _boards;
    std::map<Id, std::string> _screenTokens;
};

} // namespace qb::service
