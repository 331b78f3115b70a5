#include "service/handlers/call_boards.h"

#include "service/api/call.h"
#include "service/api/live_calls.h"
#include "service/store/conference_boards.h"
#include "service/store/conversations.h"

#include <algorithm>
#include <map>
#include <vector>

namespace qb::service {
namespace {

bool inCall(const Call& call) {
    return !call.calls.inCallWith(call.user()).empty();
}

SharedBoard ofConversation(Call& call, Id conversation) {
    return {conversationBoard(conversation), conversationMembers(call.db, conversation), true};
}

CallBoard& noted(Call& call, Id user, const SharedBoard& board) {
    return call.calls.boardsOf(user)
        .try_emplace(board.name, CallBoard{board.users, board.stored, lastStroke(call.db, board.name), 0})
        .first->second;
}

CallBoard& noted(Call& call, const SharedBoard& board) {
    return noted(call, call.user(), board);
}

// A board that the user shares with others in his call goes on into a conversation of the call when those of its
// users who are still in the call are all among the conversation's members: one who has left takes nothing with him.
bool goesOnInto(const LiveCalls& calls, Id user, const std::set<Id>& boardUsers, const std::set<Id>& members) {
    const auto stayed = [&](Id other) { return other == user || calls.together(user, other); };
    return std::ranges::any_of(boardUsers, [&](Id other) { return other != user && stayed(other); }) &&
           std::ranges::all_of(boardUsers, [&](Id other) { return members.contains(other) || !stayed(other); });
}

} // namespace

void comeTo(Call& call, const SharedBoard& board) {
    if (inCall(call))
        noted(call, board);
}

Id boardTakenOver(Call& call, const SharedBoard& board) {
    if (!inCall(call))
        return 0;
    CallBoards& boards = call.calls.boardsOf(call.user());
    Id into = noted(call, board).carriedInto;
    // A board taken over may have been taken over again, as the call grew once more.
    for (std::size_t step = 0; into && step < boards.size(); ++step) {
        const auto next = boards.find(conversationBoard(into));
        if (next == boards.end() || !next->second.carriedInto)
            break;
        into = next->second.carriedInto;
    }
    if (into)
        return call.access.takesPartIn(call.user(), into) ? into : 0;
    // He has asked for the conversation himself, and names the board before it still: it goes on there too.
    const Id found = call.calls.conversationOf(call.user());
    if (!found || conversationBoard(found) == board.name)
        return 0;
    const SharedBoard conversation = ofConversation(call, found);
    if (!goesOnInto(call.calls, call.user(), board.users, conversation.users))
        return 0;
    CallBoard& use = boards.at(board.name);
    carryStrokes(call.db, {{board.name, use.since}}, conversation.name);
    use.carriedInto = found;
    return found;
}

void carryCallBoards(Call& call, const std::set<Id>& members, Id found, bool made) {
    std::vector<Id> users{call.user()};
    for (const Id other : call.calls.inCallWith(call.user()))
        if (members.contains(other))
            users.push_back(other);
    // Asked from outside the call, the conversation is no call's.
    if (users.size() < 2)
        return;
    // The conversation's board is theirs from now on, though not all of them ask for it, and one may leave.
    const SharedBoard target = ofConversation(call, found);
    for (const Id user : users)
        noted(call, user, target);
    std::map<std::string, CallBoard> carried;
    for (const Id user : users)
        for (const auto& [name, use] : call.calls.boardsOf(user)) {
            if (use.carriedInto || name == target.name || !goesOnInto(call.calls, user, use.users, members))
                continue;
            // Of a board whose users have not all stayed, only what the call drew on it goes on.
            const bool whole = made && use.whole && std::ranges::includes(members, use.users);
            const Id from = whole ? 0 : use.since;
            const auto place = carried.try_emplace(name, use).first;
            place->second.since = std::min(place->second.since, from);
        }
    std::vector<StrokesAfter> sources;
    for (const auto& [name, use] : carried)
        sources.push_back({name, use.since});
    carryStrokes(call.db, sources, target.name);
    // Whoever of them names one of those boards from now on draws on the conversation's.
    for (const Id user : users)
        for (const auto& [name, use] : carried)
            call.calls.boardsOf(user).try_emplace(name, use).first->second.carriedInto = found;
}

} // namespace qb::service
