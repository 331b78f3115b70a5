// The boards that a call draws on while it grows. A call of two draws on its users' own board, and each time it grows
// its members find it a stored conversation, whose board then goes on with what the call drew. The members hear of
// that conversation one by one, so for a moment some still draw on the board before: what they send there goes on to
// the conversation's board, where the others already are.
#pragma once

#include "base/value.h"

#include <set>
#include <string>

namespace qb::service {

class Call;

/// A board of the blackboard, by name, and the users whose board it is.
struct SharedBoard {
    std::string name;
    std::set<Id> users;
    /// A stored conversation's, rather than a call's own.
    bool stored = false;
};

/// Notes that the caller's present call has come to the board, which it shows or draws on.
void comeTo(Call& call, const SharedBoard& board);

/// The conversation whose board took over the board on which the caller draws, for his present call, or 0 for that
/// board itself.
Id boardTakenOver(Call& call, const SharedBoard& board);

/// Carries to the found conversation's board what the asker's present call, and the calls of those in it with him,
/// drew on the boards that they have come to, where those of the boards' users who are still in the call are all among
/// the members. A conversation just made for them takes the whole board of a conversation that they all had.
void carryCallBoards(Call& call, const std::set<Id>& members, Id found, bool made);

} // namespace qb::service
